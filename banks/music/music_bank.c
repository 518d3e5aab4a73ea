/* The music bank: "MIDI" resources (Standard MIDI Files), e.g. MIDI_01ASA_MID. */
#include "pemi/resource_dir.h"

extern const PemiResourceDirectory pemi_bank_resources;

const PemiResourceDirectory *GetGBMHandle(void) { return &pemi_bank_resources; }
