# Empty compiler generated dependencies file for quellmark_core.
# This may be replaced when dependencies are built.
