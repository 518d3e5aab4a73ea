/* Preloaded into pemi-sound-play by the real-audio test: each request that a
 * PulseAudio client thread (not the main thread) sends to the sound server is
 * followed by a pause of PEMI_SLOW_PULSE_MS milliseconds before its answer is
 * registered, as when that thread is preempted there on a busy machine.  Qt's
 * PulseAudio connections are taken down at exit without their main loop's
 * lock; a server notice answered in that pause made libpulse abort ("Assertion
 * 'pd' failed ... pa_pdispatch_register_reply()").  The pause makes that
 * window wide enough to be hit nearly every time. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

typedef void (*send_fn)(void *pstream, void *tagstruct, const void *creds);

static int find_common(struct dl_phdr_info *info, size_t size, void *data) {
    (void)size;
    if (info->dlpi_name && strstr(info->dlpi_name, "/libpulsecommon-")) {
        *(const char **)data = info->dlpi_name;
        return 1;
    }
    return 0;
}

/* libpulsecommon is loaded (privately, with Qt Multimedia) after this library,
 * so the real function is looked up in it by name. */
static send_fn real_send(void) {
    static send_fn real;
    if (!real) {
        const char *path = NULL;
        dl_iterate_phdr(find_common, &path);
        void *lib = path ? dlopen(path, RTLD_NOW | RTLD_NOLOAD) : NULL;
        if (lib) real = (send_fn)dlsym(lib, "pa_pstream_send_tagstruct_with_creds");
        if (!real) abort();
    }
    return real;
}

__attribute__((visibility("default"))) void pa_pstream_send_tagstruct_with_creds(void *pstream, void *tagstruct,
                                                                                 const void *creds) {
    real_send()(pstream, tagstruct, creds);
    if (syscall(SYS_gettid) == getpid()) return;
    const char *ms = getenv("PEMI_SLOW_PULSE_MS");
    if (ms) usleep((useconds_t)atoi(ms) * 1000);
}
