#!/usr/bin/env bash
# Every screenshot the AppStream metadata names is a file of
# assets/screenshots/ of the size the metadata gives it.
#
# Usage: screenshots_test.sh METAINFO SOURCE_FOLDER
set -euo pipefail
metainfo=$1 source=$2
images=$(grep -o '<image[^>]*>[^<]*' "$metainfo" || true)
[ -n "$images" ] || { echo "no screenshot in $metainfo"; exit 1; }
while read -r image; do
  name=${image##*/}
  width=$(grep -o 'width="[0-9]*"' <<<"$image" | tr -dc 0-9)
  height=$(grep -o 'height="[0-9]*"' <<<"$image" | tr -dc 0-9)
  file=$source/assets/screenshots/$name
  [ -f "$file" ] || { echo "$name is not in assets/screenshots"; exit 1; }
  shape=$(identify -format '%wx%h' "$file")
  [ "$shape" = "${width}x$height" ] || { echo "$name is $shape, the metadata says ${width}x$height"; exit 1; }
done <<<"$images"
