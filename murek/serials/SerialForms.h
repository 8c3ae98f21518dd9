#pragma once
// What the serial check-in forms share inside their library.
namespace vorla::murek {

// Adds the check-in and group templates to the program's templates, once.
void RegisterSerialTemplates();

}  // namespace vorla::murek
