# The Wine prefixes of the tests that run Windows programs under Wine (the
# plug-in's and Knobwright's own), sourced by bash:
#
#   source scripts/lib/wineprefix.sh
#   wineprefix_make DIR LOG    # a new prefix in DIR, Wine's words in LOG
#   wineprefix_use BASE DIR    # a copy of BASE in DIR for one run; exports WINEPREFIX
#
# A prefix has no Mono or Gecko installer dialogs; Wine's Direct3D renders
# through Vulkan (lavapipe) and presents through GDI, the only way it draws
# into a plug-in's child window on a bare X server; Arial, VSTGUI's default
# font, is drawn with Liberation Sans.
#
# Runs side by side each take a copy of their own, so that each has its own
# wineserver: hard links to the built prefix, with copies of the registry
# files, which Wine writes. WINEDEBUG=-all keeps Wine quiet; a caller that
# wants a trace sets its own for one command.

export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all

wineprefix_make() {  # wineprefix_make DIR LOG
  local dir=$1 log=$2
  rm -rf "$dir"
  {
    WINEPREFIX="$dir" env -u DISPLAY wine wineboot -i &&
    WINEPREFIX="$dir" env -u DISPLAY wine reg add 'HKCU\Software\Wine\Direct3D' /v renderer /d vulkan /f &&
    WINEPREFIX="$dir" env -u DISPLAY wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d "Liberation Sans" /f &&
    WINEPREFIX="$dir" wineserver -w
  } > "$log" 2>&1 || { cat "$log"; return 1; }
}

wineprefix_use() {  # wineprefix_use BASE DIR
  local base=$1 dir=$2 reg
  cp -al "$base" "$dir" || return 1
  for reg in "$base"/*.reg; do cp --remove-destination "$reg" "$dir/" || return 1; done
  export WINEPREFIX="$dir"
}
