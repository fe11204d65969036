#!/usr/bin/env bash
# Builds the Debian package: a Release build in build-package, then CPack's DEB generator.
# Leaves build-package/zendrik_<version>_<arch>.deb and prints its control fields.
#   scripts/package.sh        (make package)      JOBS=N to choose the build's parallelism
set -euo pipefail
cd "$(dirname "$0")/.."

build="build-package"
bash scripts/install-deps.sh build package

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZENDRIK_BUILD_TESTS=OFF
cmake --build "$build" -j"${JOBS:-$(nproc)}"
rm -f "$build"/zendrik_*.deb
(cd "$build" && cpack -G DEB)

debs=("$build"/zendrik_*.deb)
[[ -f ${debs[0]} ]] || { echo "package: cpack made no zendrik_*.deb in $build" >&2; exit 1; }
dpkg-deb --field "${debs[0]}" Package Version Architecture Depends
echo "package: ${debs[0]}"
