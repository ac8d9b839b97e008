#!/usr/bin/env bash
# knobwright.exe as it is shipped: a 64-bit window program (no console),
# importing no DLL beyond Windows' own (no MinGW runtime, no zlib, no wx),
# carrying the icon group KNOBWRIGHT_ICON with its 16, 32 and 48 pixel
# pictures, the 128 x 128 24-bit bitmap ABOUT_PIC, and the manifest.
#   check-program.sh KNOBWRIGHT_EXE SOURCE_DIR
set -euo pipefail
exe=$1 source_dir=$2
fail() { echo "FAIL: $*"; exit 1; }
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a window program: $(grep '^Subsystem' <<<"$headers")"
grep -q 'file format pei-x86-64' <<<"$headers" || fail "not a 64-bit Windows program"
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
allowed='^(ADVAPI32|COMCTL32|comdlg32|GDI32|KERNEL32|msvcrt|ole32|OLEACC|OLEAUT32|SHELL32|SHLWAPI|USER32|UxTheme|VERSION|WINSPOOL|RPCRT4|UUID|WS2_32|IMM32|WINMM|gdiplus|MSIMG32|USP10|dwmapi)\.(dll|DRV)$'
unexpected=$(grep -viE "$allowed" <<<"$imports" || true)
[ -z "$unexpected" ] || fail "knobwright.exe needs DLLs a Windows machine does not have: $unexpected"
python3 "$source_dir/tests/windows/resources.py" "$exe" "$source_dir/resources"
echo "PASS"
