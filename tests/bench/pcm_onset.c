/* pcm_onset.c: preloaded into a program that plays through PulseAudio, notes
 * when sound leaves the process.
 *
 * Every pa_stream_write() that carries a sample other than silence appends
 * one line to the file named by PCM_ONSET_FILE:
 *     MONOTONIC_NS RATE CHANNELS
 * (CLOCK_MONOTONIC, the clock Python's time.monotonic() reads).  Writes of
 * pure silence are not listed.  Used by voice_latency.py; built by it with
 * the system compiler, so it declares the few PulseAudio types it needs.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct pa_stream pa_stream;
typedef struct {
    int format; /* pa_sample_format_t: 0 U8, 3 S16LE */
    uint32_t rate;
    uint8_t channels;
} pa_sample_spec;
typedef void (*pa_free_cb_t)(void *);
typedef int (*write_fn)(pa_stream *, const void *, size_t, pa_free_cb_t, int64_t, int);
typedef const pa_sample_spec *(*format_fn)(pa_stream *);

enum { kU8 = 0, kS16LE = 3 };

static int Audible(const pa_sample_spec *format, const void *data, size_t n) {
    if (!format || !data) return 0;
    if (format->format == kU8) {
        const unsigned char *p = data;
        for (size_t i = 0; i < n; ++i)
            if (p[i] > 0x80 + 2 || p[i] < 0x80 - 2) return 1;
    } else if (format->format == kS16LE) {
        const int16_t *p = data;
        for (size_t i = 0; i < n / 2; ++i)
            if (p[i] > 256 || p[i] < -256) return 1;
    }
    return 0;
}

static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;

int pa_stream_write(pa_stream *s, const void *data, size_t n, pa_free_cb_t free_cb, int64_t offset, int seek) {
    static write_fn real;
    static format_fn format_of;
    if (!real) {
        /* libpulse may have come with a module opened RTLD_LOCAL, out of
           RTLD_NEXT's reach: then it is asked for by name. */
        void *pulse = dlopen("libpulse.so.0", RTLD_LAZY | RTLD_NOLOAD);
        real = (write_fn)dlsym(pulse ? pulse : RTLD_NEXT, "pa_stream_write");
        format_of = (format_fn)dlsym(pulse ? pulse : RTLD_NEXT, "pa_stream_get_sample_spec");
    }
    const pa_sample_spec *ss = format_of ? format_of(s) : NULL;
    if (Audible(ss, data, n)) {
        struct timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        const char *path = getenv("PCM_ONSET_FILE");
        pthread_mutex_lock(&g_lock);
        FILE *f = path ? fopen(path, "a") : NULL;
        if (f) {
            fprintf(f, "%lld %u %u\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec, ss->rate,
                    (unsigned)ss->channels);
            fclose(f);
        }
        pthread_mutex_unlock(&g_lock);
    }
    return real(s, data, n, free_cb, offset, seek);
}
