# Starting and stopping the persistent wineserver of a run; sourced, not run.
# The server fixes the locale of every Wine process for its lifetime (code page 932 and language
# 0x0411 come from ja_JP.UTF-8), and keeping it alive keeps global atoms between processes.
wine_server_start() {  # locale
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
  export LC_ALL=$1
  "$WINESERVER" -p
}
wine_server_stop() {
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
}
