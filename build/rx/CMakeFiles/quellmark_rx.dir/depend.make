# Empty dependencies file for quellmark_rx.
# This may be replaced when dependencies are built.
