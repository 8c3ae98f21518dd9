# The program, laid out as <root>/murek/bin/murek.
add_vorla_program(murek SOURCES main.cpp DEPENDS murek_items murek_orders murek_serials murek_vendors base_clientstart)
