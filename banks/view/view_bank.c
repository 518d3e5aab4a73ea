/* A picture bank: "DIB" resources (16-bit bottom-up pictures) by name. */
#include "pemi/resource_dir.h"

extern const PemiResourceDirectory pemi_bank_resources;

const PemiResourceDirectory *GetViewHandle(void) { return &pemi_bank_resources; }
