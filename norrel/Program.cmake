# The program, laid out as <root>/norrel/bin/norrel.
add_vorla_program(norrel SOURCES main.cpp DEPENDS norrel_desk base_clientstart)
