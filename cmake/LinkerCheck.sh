#!/bin/sh
# Builds a library and a program with the suite's own target helpers
# (cmake/VorlaTargets.cmake) as a plain "cmake -S -B -G Ninja" would, once per
# linker: the toolchain's default one and each lld folder given. The library
# holds nothing its version script keeps local (the script's list is empty),
# a second one holds a class template's vtable (the list is not).
#
#   LinkerCheck.sh <work folder> [<folder holding an ld.lld>]...
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$1
shift
rm -rf "$work"
mkdir -p "$work/src"
ln -s "$here" "$work/src/cmake"
cat > "$work/src/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(linker_check CXX)
include(cmake/VorlaTargets.cmake)
add_vorla_library(check_plain SOURCES plain.cpp)
add_vorla_library(check_vague SOURCES vague.cpp)
add_vorla_program(check_program SOURCES main.cpp DEPENDS check_plain check_vague)
CMAKE
echo 'int PlainValue() { return 20; }' > "$work/src/plain.cpp"
cat > "$work/src/vague.cpp" <<'CXX'
template <class T> struct Shape { virtual ~Shape() = default; virtual T Size() const { return 22; } };
int VagueValue() { Shape<int> s; const Shape<int>& r = s; return r.Size(); }
CXX
cat > "$work/src/main.cpp" <<'CXX'
int PlainValue();
int VagueValue();
int main() { return PlainValue() + VagueValue() == 42 ? 0 : 1; }
CXX
run() {
  name=$1
  shift
  if ! cmake -S "$work/src" -B "$work/$name" -G Ninja "$@" >"$work/$name.log" 2>&1 ||
     ! cmake --build "$work/$name" >>"$work/$name.log" 2>&1 ||
     ! "$work/$name/check_program"; then
    echo "linker check: the build with $name failed:" >&2
    tail -30 "$work/$name.log" >&2
    exit 1
  fi
  echo "linker check: $name builds and runs"
}
run default
for dir in "$@"; do
  [ -x "$dir/ld.lld" ] || { echo "linker check: no ld.lld in $dir" >&2; exit 1; }
  flags="-fuse-ld=lld -B$dir/"
  run "lld-$(basename "$(dirname "$dir")")" "-DCMAKE_EXE_LINKER_FLAGS=$flags" "-DCMAKE_SHARED_LINKER_FLAGS=$flags"
done
