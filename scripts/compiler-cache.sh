# Sourced by the build scripts after they set $root. Where ccache is installed, every
# compilation goes through it, keyed by paths relative to the checkout, so a clone in
# another folder (CI's) reuses what an earlier build on the machine compiled. Without
# ccache nothing changes.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
fi
