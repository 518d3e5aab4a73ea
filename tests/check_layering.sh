#!/usr/bin/env bash
# Qt Widgets belong to the UI folders only (program/ui, program/conversations,
# program/extras, pim/ui, and the tests and benchmarks of the PIM windows);
# the core and the platform layer build without it.
root=$1
bad=$(grep -rlE '#include <(QtWidgets/|QWidget|QDialog|QApplication|QLineEdit|QListWidget|QAbstractButton|QLabel|QPushButton|QMainWindow)' \
  "$root/program" "$root/pim" "$root/platform" --include='*.h' --include='*.cpp' |
  grep -vE "^$root/(program/ui|program/conversations|program/extras|pim/ui|pim/tests|pim/bench)/")
if [ -n "$bad" ]; then
  echo "Qt Widgets included outside the UI folders:"
  echo "$bad"
  exit 1
fi
echo "layering ok"
