#include "printtemp/DefaultPrintConfig.h"

#include <string>

#include "core/ClientSettings.h"

int ReadDefaultPrintConfig() {
    std::string value;
    ReadCommonSetting("Print", "DefaultPrintConfig", "0", value, 255, 1, 1);
    return value.size() == 1 && value[0] >= '0' && value[0] <= '4' ? value[0] - '0' : 0;
}
