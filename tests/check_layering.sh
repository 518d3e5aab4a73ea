#!/usr/bin/env bash
# The core builds on the C++ library, a few POSIX headers, the platform
# layer's own headers and the PIM library's C interface — nothing else.  An
# allow-list of what the core folders may include in angle brackets:
#   - standard C++ headers (<string>, <cstdio>, ...);
#   - the POSIX headers listed below.
# Qt (any form), FluidSynth and every other library belong to the platform
# layer (platform/src) or the UI folders.  (The build itself keeps Qt Gui and
# Widgets headers out of reach of the core; see tests/layering/.)
root=$1
core=(program/text program/character program/presentation program/sound program/life
      pim/src pim/include platform/include)
posix='sys/stat.h|sys/types.h|strings.h|stdint.h|stddef.h|unistd.h|fcntl.h|dirent.h|errno.h|time.h|sys/mman.h'
bad=$(cd "$root" && grep -rnoE '#include <[^>]+>' "${core[@]}" --include='*.h' --include='*.cpp' |
  grep -vE "#include <[a-z_]+>\$" | grep -vE "#include <($posix)>\$")
if [ -n "$bad" ]; then
  echo "Includes the core may not use (only the platform layer and the UI folders may):"
  echo "$bad"
  exit 1
fi
echo "layering ok"
