#!/usr/bin/env bash
# Builds the Debian package the way `make package` does, in a Release build folder of its own,
# and checks its control fields, its dependencies and its contents against an install of the
# same build.
# Usage: package.sh <source dir> <release build dir> <version> <web address>
set -euo pipefail
source=$1 build=$2 version=$3 web_address=$4
# Skipped (exit status 77, which CTest reports as skipped) where a tool it uses is not installed.
missing=()
for tool in dpkg-buildflags dpkg-shlibdeps dpkg-parsechangelog dpkg-deb file readelf; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "SKIP: not installed: ${missing[*]} (scripts/install-deps installs what the tests use)"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

deb="$build/vexilo_${version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
"$source/packaging/build-deb" "$build" >"$work/build.log" 2>&1 \
    || { tail -n 40 "$work/build.log"; fail "building the package"; }
[ -f "$deb" ] || fail "no $deb"

field() { dpkg-deb --field "$deb" "$1"; }
# field and expected value
while IFS='|' read -r name value; do
    [ "$(field "$name")" = "$value" ] || fail "$name is '$(field "$name")', not '$value'"
done <<EOF
Package|vexilo
Version|$version
Architecture|$(dpkg --print-architecture)
Section|education
Homepage|$web_address
EOF
field Maintainer | grep -q '<.*@.*>' || fail "maintainer without mail address"

# The libraries found in the binary, and what it loads at run time: the X11 plugin and the font.
# Debian 13 renamed libraries whose interface changed with the 64-bit time_t (libqt6core6 became
# libqt6core6t64); a package built there names the new package, one built on Debian 12 the old.
depends=$(field Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g')
for package in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libc6 \
    fonts-liberation2 qt6-qpa-plugins qt6-translations-l10n; do
    grep -qxE -- "$package(t64)?" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done
# The Wayland plugin is recommended: apt installs it by default, an X11-only system may leave it.
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends is '$(field Recommends)', not qt6-wayland"

# Names as the package lists them, with the umlaut and the space.
contents=$(dpkg-deb --contents "$deb" | sed -E 's/^([^ ]+ +){5}//; s/ -> .*//')
for path in $'./usr/lib/vexilo/texte/D\xc3\xa4nemark.txt' "./usr/lib/vexilo/texte/San Marino.txt" \
    ./usr/lib/vexilo/vexilo ./usr/bin/vexilo; do
    grep -qxF -- "$path" <<<"$contents" || fail "package lacks $path"
done

# The package holds exactly what an install of the same build holds, with the same modes and
# links; only the program differs, stripped.
listing() { (cd "$1" && find . -mindepth 1 -printf '%y %m %P %l\n' | LC_ALL=C sort); }
dpkg-deb --extract "$deb" "$work/deb"
DESTDIR="$work/install" cmake --install "$build" --prefix /usr >/dev/null
diff <(listing "$work/install") <(listing "$work/deb") || fail "package and install differ"
(cd "$work/install" && find . -type f -not -path ./usr/lib/vexilo/vexilo -print0) \
    | while IFS= read -r -d '' file; do
        cmp -s "$work/install/$file" "$work/deb/$file" || fail "$file differs"
    done
sections=$(readelf -S --wide "$work/deb/usr/lib/vexilo/vexilo")
for section in .symtab .debug_info .comment; do
    ! grep -qF " $section " <<<"$sections" || fail "the packaged program keeps $section"
done

# The change log names the release the package is.
zcat "$work/deb/usr/share/doc/vexilo/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] \
    || fail "the change log's latest entry is not $version"
echo "package: passed"
