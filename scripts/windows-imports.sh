#!/usr/bin/env bash
# The DLLs a Windows program imports, against what Windows itself provides.
#   windows-imports.sh imports FILE  prints the DLLs an .exe or .dll imports
#   windows-imports.sh system NAME   succeeds when NAME is part of Windows
#   windows-imports.sh check FOLDER  fails, naming them, when an .exe or .dll
#                                    in FOLDER imports a DLL that is neither
#                                    beside the program (the top of FOLDER)
#                                    nor part of Windows
set -euo pipefail

# DLLs every Windows 10 and 11 installation has in System32; the api-ms-win-*
# and ext-ms-* API sets are mapped by the loader itself.
system_dlls="advapi32 authz bcrypt cfgmgr32 comctl32 comdlg32 crypt32 d2d1 d3d11 d3d12 d3d9
  dcomp dwmapi dwrite dxgi gdi32 gdiplus imm32 iphlpapi kernel32 mpr msimg32 msvcrt
  netapi32 ntdll ole32 oleacc oleaut32 propsys setupapi shcore shell32 shlwapi
  ucrtbase user32 userenv uxtheme version winmm winspool.drv ws2_32 wtsapi32"

is_system() {
  local name=${1,,}
  case $name in api-ms-win-*|ext-ms-*) return 0 ;; esac
  local word
  for word in $system_dlls; do
    [ "$name" = "$word.dll" ] || [ "$name" = "$word" ] && return 0
  done
  return 1
}

imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }

case ${1:-} in
  imports) imports "${2:?usage: windows-imports.sh imports FILE}" ;;
  system) is_system "${2:?usage: windows-imports.sh system NAME}" ;;
  check)
    folder=${2:?usage: windows-imports.sh check FOLDER}
    shipped=$(find "$folder" -maxdepth 1 -iname '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z')
    missing=0
    while IFS= read -r -d '' file; do
      while IFS= read -r dll; do
        is_system "$dll" && continue
        grep -qxF "${dll,,}" <<<"$shipped" && continue
        echo "windows-imports.sh: ${file#"$folder"/} imports $dll, which is neither shipped nor part of Windows" >&2
        missing=1
      done < <(imports "$file")
    done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
    exit $missing
    ;;
  *) echo "usage: windows-imports.sh imports FILE | system NAME | check FOLDER" >&2; exit 2 ;;
esac
