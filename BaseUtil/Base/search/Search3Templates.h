#pragma once
// The templates of the item summary form and of the process-status, label, heading and
// display-form correction dialogs (Search3DialogTemplates.tpl), added to the process's
// template registry once.
void RegisterSearch3Templates();
