# The program, laid out as <root>/catalog/bin/catalog.
add_vorla_program(catalog SOURCES main.cpp DEPENDS catalog_panes catalog_recedit catalog_itemsset catalog_records catalog_convert catalog_editor base_items base_clientstart)
