"""Pemi's picture generators: SVG sources for every picture of the program.

Each generator script writes one SVG (and a depfile naming every file it
read, so the build redraws a picture exactly when something it uses changed).
"""
