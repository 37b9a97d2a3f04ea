#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer and the portable zip from a Windows build, into
# <build>/packages/; beside them the corresponding source (ours and Debian's
# qt6-base that the programs contain).
#   package.sh BUILD_DIR QT_PREFIX
set -eu
build=$(cd "$1" && pwd)
qt=$2
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
version=$(sed -n 's/^project(bsp_lesson VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
name=bsp-lesson-$version
stage_root="$build/stage"
stage="$stage_root/$name"
packages="$build/packages"

rm -rf "$stage_root" "$packages"
mkdir -p "$packages/source"
cmake --install "$build" --prefix "$stage" --strip >/dev/null
# Qt's licences and those of what it bundles, and the offer of the source.
cp -R "$qt/licenses/." "$stage/licenses/"
qt_version=$(cat "$qt/.complete")
cat >"$stage/licenses/SOURCE.txt" <<OFFER
Исходный код / Corresponding source

Программы punctdrill.exe и ruletest.exe — свободные (GNU GPL 3 или новее,
GPL-3.txt). В каждую встроены библиотеки Qt $qt_version (GNU LGPL 3 / GPL,
папка qt/) со сторонними частями Qt (папка 3rdparty/) и среда выполнения
mingw-w64 (папка mingw-w64/).

Полный исходный код лежит рядом с установщиком, в папке source/:
  $name-source.tar.xz           исходный код программ и сценарии сборки
  qt6-base_* (orig и debian)    исходный код Qt из Debian, ровно тот, из
                                которого собраны программы
  qt-windows.sh, qt-options.txt, mingw-toolchain.cmake
                                как из него собрана Qt для Windows
Те же файлы Qt есть на https://snapshot.debian.org/package/qt6-base/
($qt_version). Если у вас нет этой папки, мы в течение трёх лет с выпуска
этой версии бесплатно (за цену носителя) пришлём вам полный исходный код:
напишите сопровождающим программы (адрес — в README.md исходного кода).

The programs contain Qt $qt_version, built from Debian's qt6-base source. The
complete corresponding source is in source/ beside the installer; on request
we send it for three years from this release, for no more than the cost of
the medium.
OFFER

# The source beside the packages: the committed tree of the clone (as
# archived by git) and Debian's Qt tarballs.
if git -C "$top" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$top" archive --format=tar --prefix="$name/" HEAD | xz -6 >"$packages/source/$name-source.tar.xz"
else
    tar -C "$top/.." -cJf "$packages/source/$name-source.tar.xz" --exclude='build*' "$(basename "$top")"
fi
cp "$qt"/source/* "$packages/source/"

# The installer's lists: every staged file, and for the uninstaller each file
# and then each folder, deepest first.
files="$build/installer-files.nsh"
unfiles="$build/installer-unfiles.nsh"
: >"$files"
: >"$unfiles"
(cd "$stage" && find . -type d | sed 's|^\./\{0,1\}||' | sort) | while IFS= read -r dir; do
    win=$(printf '%s' "$dir" | tr / '\\')
    printf 'SetOutPath "$INSTDIR%s"\n' "${win:+\\$win}" >>"$files"
    find "$stage/${dir:-.}" -maxdepth 1 -type f | sort | while IFS= read -r f; do
        printf 'File "%s"\n' "$f" >>"$files"
        rel=${f#"$stage"/}
        printf 'Delete "$INSTDIR\\%s"\n' "$(printf '%s' "$rel" | tr / '\\')" >>"$unfiles"
    done
done
(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | awk -F/ '{ print NF "\t" $0 }' | sort -rn | cut -f2-) |
    while IFS= read -r dir; do
        printf 'RMDir "$INSTDIR\\%s"\n' "$(printf '%s' "$dir" | tr / '\\')" >>"$unfiles"
    done

variant2=
[ ! -d "$stage/ruletest-variant-2" ] || variant2=-DRULETEST_VARIANT2=1
makensis -V2 -INPUTCHARSET UTF8 -DSTAGE="$stage" -DVERSION="$version" \
    -DICON="$build/packaging/icons/punctdrill.ico" -DFILES="$files" -DUNFILES="$unfiles" \
    -DOUTFILE="$packages/$name-setup.exe" $variant2 "$here/installer.nsi"

# The portable folder: the same files in one folder, zipped.
(cd "$stage_root" && zip -q -r -9 -X "$packages/$name-portable.zip" "$name")
ls -l "$packages" "$packages/source"
