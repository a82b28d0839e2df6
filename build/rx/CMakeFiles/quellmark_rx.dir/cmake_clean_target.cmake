file(REMOVE_RECURSE
  "libquellmark_rx.a"
)
