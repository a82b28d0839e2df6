# Empty compiler generated dependencies file for quellmark_tx.
# This may be replaced when dependencies are built.
