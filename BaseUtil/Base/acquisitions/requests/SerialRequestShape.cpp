#include "acquisitions/requests/SerialRequestShape.h"

#include "requests/BriefListServices.h"

namespace vorla::murek {

void KeptPrintFile::Take(const std::string& name) {
    bad_ = !name.empty() && !requests::IsServerFileName(name);
    // An old name would print the previous printout again.
    name_ = bad_ ? std::string() : name;
}

}  // namespace vorla::murek
