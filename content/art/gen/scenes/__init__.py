"""One module per story picture; each has draw(doc)."""
