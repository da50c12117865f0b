#!/usr/bin/env bash
# Fetches the C and C++ libraries that the browser build compiles itself: Debian ships
# pugixml and zlib only built for the host, so their Debian source packages are fetched
# with apt (signed package lists, checked downloads) and unpacked with their Debian
# patches into DIR (default build-web/sources). Nothing of the machine's own apt set-up
# is changed: the source list and its state live under DIR. Prints nothing when the
# sources are already there.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-web/sources}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
# Each source package with the host package whose version it must match: the browser
# build then compiles the very library the native build links.
packages=(pugixml zlib)
declare -A host=([pugixml]=libpugixml-dev [zlib]=zlib1g-dev)

have_all=1
for p in "${packages[@]}"; do [ -f "$dir/$p.ready" ] || have_all=0; done
[ "$have_all" = 1 ] && exit 0

state="$dir/apt"
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/sources.list.d"
# The machine's own package sources, each taken as its source-package twin.
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.sources; do
  sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$state/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -nE 's/^deb (.*)/deb-src \1/p' "$f" >"$state/sources.list.d/$(basename "$f").list"
done
shopt -u nullglob
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$state/sources.list.d"
  -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache"
  -o "APT::Sandbox::User=root" -qq)
apt-get "${apt_opts[@]}" update >&2
for p in "${packages[@]}"; do
  [ -f "$dir/$p.ready" ] && continue
  rm -rf "${dir:?}/$p" "$dir/fetch-$p"
  mkdir -p "$dir/fetch-$p"
  version=$(dpkg-query -W -f='${source:Version}' "${host[$p]}" 2>/dev/null || true)
  (cd "$dir/fetch-$p" && apt-get "${apt_opts[@]}" source --download-only "$p${version:+=$version}" >&2 &&
    dpkg-source --no-check -x ./*.dsc "$dir/$p" >&2)
  rm -rf "$dir/fetch-$p" "$dir"/"$p"_*.tar.*
  touch "$dir/$p.ready"
done
