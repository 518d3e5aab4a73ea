/* The directory of a resource module: the layout that the generated assembly
 * of cmake/PemiResources.cmake lays down, shared by the program and by every
 * bank library.  A bank's handle function (GetViewHandle, GetWaveHandle,
 * GetGBMHandle) returns a pointer to one of these.  Plain C so that any
 * bank, whatever it is built with, can provide it. */
#ifndef PEMI_RESOURCE_DIR_H
#define PEMI_RESOURCE_DIR_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PEMI_RESOURCE_MAGIC 0x494d4550u /* "PEMI" */

typedef struct PemiResourceEntry {
    const char *type;          /* upper case, e.g. "DIB", "WAVE", "TEXT" */
    const char *name;          /* upper case, e.g. "BMPS_ROOM_11_BMP" */
    const unsigned char *data; /* followed by one 0 byte not counted in size */
    uint64_t size;
} PemiResourceEntry;

typedef struct PemiResourceDirectory {
    uint32_t magic;
    uint32_t version;
    uint64_t count;
    const PemiResourceEntry *entries; /* sorted by (type, name), byte order */
} PemiResourceDirectory;

#ifdef __cplusplus
}
static_assert(sizeof(PemiResourceEntry) == 32, "resource entry layout");
static_assert(sizeof(PemiResourceDirectory) == 24, "resource directory layout");
#endif

#endif
