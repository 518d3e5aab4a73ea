#!/usr/bin/env bash
# probe.sh BUILD_DIR TARGET
# Builds a target that plants a Qt Widgets include in a file compiled like
# the core; the test passes only when that build fails for want of the header.
build=$1 target=$2
out=$(cmake --build "$build" --target "$target" 2>&1)
if [ $? -eq 0 ]; then
  echo "a Qt Widgets include built as core code: the core can reach Qt Widgets"
  exit 1
fi
if ! grep -q "QWidget: No such file or directory" <<<"$out"; then
  echo "the probe failed for another reason:"
  echo "$out" | tail -20
  exit 1
fi
echo "the core cannot include Qt Widgets"
