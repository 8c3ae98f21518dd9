# The program, laid out as <root>/vorlaadm/bin/vorlaadm.
add_vorla_program(vorlaadm SOURCES main.cpp DEPENDS vorlaadm_config vorlaadm_languages vorlaadm_tables vorlaadm_table_navigator base_clientstart)
