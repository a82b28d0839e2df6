# Empty compiler generated dependencies file for quellmark_rx.
# This may be replaced when dependencies are built.
