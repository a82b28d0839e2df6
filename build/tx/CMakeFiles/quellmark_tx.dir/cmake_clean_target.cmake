file(REMOVE_RECURSE
  "libquellmark_tx.a"
)
