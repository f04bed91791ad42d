#!/bin/sh
# The compiler launcher: compiles go through ccache (its path is the first
# argument, the compile command the rest), except those that make a
# precompiled header. Asked to make one, ccache takes the header already
# sitting at the output path for one the compile reads, and its preprocessor
# pass then keys the entry on that old header rather than on the sources: a
# header changed since would leave the build with the old precompiled one.
# The compiles that read a precompiled header are cached; ccache keys those
# on the header's contents, which are then always freshly made.
ccache="$1"
shift
for argument in "$@"; do
  case "$argument" in
    c-header | c++-header) exec "$@" ;;
  esac
done
# ccache stores compiles that read a precompiled header only when told to
# overlook what it cannot check in one: its macro definitions and time stamps.
CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime exec "$ccache" "$@"
