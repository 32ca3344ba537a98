#!/bin/sh
# Runs a compile through the compiler cache, except a precompiled header's: a cached precompiled header made in
# another checkout can crash the compiler that reads it there, and the compiler writes a fresh one in seconds.
# The sources that use it are still cached, keyed on the precompiled header's bytes.
ccache=$1
shift
for arg in "$@"; do
  if [ "$arg" = "c++-header" ] || [ "$arg" = "c-header" ]; then
    exec "$@"
  fi
done
exec "$ccache" "$@"
