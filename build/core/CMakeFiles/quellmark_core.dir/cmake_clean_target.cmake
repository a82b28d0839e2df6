file(REMOVE_RECURSE
  "libquellmark_core.a"
)
