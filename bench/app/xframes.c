/* Watches an X display and prints, one a line, the time of every change of the screen's
 * picture (CLOCK_REALTIME seconds, as bash's $EPOCHREALTIME gives them), until it has seen
 * QUIET milliseconds without a change after the first one, or LIMIT milliseconds have passed.
 * It prints "ready" once it watches.
 *
 *   xframes QUIET LIMIT
 *   xframes keys N KEY1 KEY2 NEXT [FIRST...]
 *
 * The second form types the keys FIRST (X key names: Right, 1, ...) into the largest window
 * on the screen; then KEY1 until the picture changes, with NEXT between tries (a cell that
 * takes no digit: the next one); then N times KEY2 and KEY1 in turn, 150 ms apart, and
 * prints for each the milliseconds from sending the key to the first change of the picture
 * after it.
 *
 * The changes come from the X server's DAMAGE extension on the root window, which includes
 * every window on it: the first line is the first picture a program put on the screen; a
 * program whose screen is complete draws nothing more. Built by measure.sh with
 * cc xframes.c -lX11 -lXdamage -lXfixes -lXtst. */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double NowSeconds(void) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

/* Waits for the next damage event, at most `ms` milliseconds; true when one came. */
static int NextDamage(Display* dpy, int damageEvent, int ms) {
    const double until = NowSeconds() + ms / 1000.0;
    for (;;) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == damageEvent + XDamageNotify) return 1;
        }
        const int left = (int)((until - NowSeconds()) * 1000) + 1;
        struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
        if (left <= 0 || poll(&p, 1, left) <= 0) return 0;
    }
}

static Window LargestWindow(Display* dpy) {
    Window root = DefaultRootWindow(dpy), parent, *children = NULL, best = None;
    unsigned int n = 0;
    long bestArea = 0;
    XQueryTree(dpy, root, &root, &parent, &children, &n);
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable) continue;
        if ((long)a.width * a.height > bestArea) {
            bestArea = (long)a.width * a.height;
            best = children[i];
        }
    }
    if (children) XFree(children);
    return best;
}

static void Type(Display* dpy, const char* name) {
    const KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(name));
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    XFlush(dpy);
}

/* Lets the picture settle: takes every change until none comes for `ms` milliseconds. */
static void Settle(Display* dpy, int damageEvent, Damage damage, int ms) {
    while (NextDamage(dpy, damageEvent, ms)) XDamageSubtract(dpy, damage, None, None);
    XDamageSubtract(dpy, damage, None, None);
    XSync(dpy, False);
}

static int Keys(Display* dpy, int damageEvent, Damage damage, int argc, char** argv) {
    const int n = atoi(argv[2]);
    Window w = LargestWindow(dpy);
    if (w == None) {
        fprintf(stderr, "xframes: no window\n");
        return 1;
    }
    XWindowAttributes a;
    XGetWindowAttributes(dpy, w, &a);
    XWarpPointer(dpy, None, w, 0, 0, 0, 0, a.width / 2, a.height / 2);
    XSetInputFocus(dpy, w, RevertToPointerRoot, CurrentTime);
    for (int i = 6; i < argc; ++i) {
        Type(dpy, argv[i]);
        usleep(300000);
    }
    int taken = 0;
    for (int tries = 0; tries < 81 && !taken; ++tries) {
        Settle(dpy, damageEvent, damage, 300);
        Type(dpy, argv[3]);
        taken = NextDamage(dpy, damageEvent, 400);
        if (!taken) Type(dpy, argv[5]);
    }
    if (!taken) {
        fprintf(stderr, "xframes: no cell took the digit\n");
        return 1;
    }
    for (int i = 0; i < n; ++i) {
        Settle(dpy, damageEvent, damage, 150);
        const double sent = NowSeconds();
        Type(dpy, argv[4 - i % 2]);
        if (NextDamage(dpy, damageEvent, 1000))
            printf("%.3f\n", (NowSeconds() - sent) * 1000);
        else
            printf("none\n");
        fflush(stdout);
        XDamageSubtract(dpy, damage, None, None);
    }
    return 0;
}

int main(int argc, char** argv) {
    const int keys = argc >= 6 && strcmp(argv[1], "keys") == 0;
    if (argc != 3 && !keys) {
        fprintf(stderr, "usage: xframes QUIET_MS LIMIT_MS | keys N KEY1 KEY2 NEXT [FIRST...]\n");
        return 2;
    }
    const double start = NowSeconds();
    const double quiet = keys ? 0 : atof(argv[1]) / 1000, limit = keys ? 0 : atof(argv[2]) / 1000;
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xframes: no display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        fprintf(stderr, "xframes: the X server has no DAMAGE extension\n");
        return 1;
    }
    Damage damage = XDamageCreate(dpy, DefaultRootWindow(dpy), XDamageReportNonEmpty);
    XSync(dpy, False);
    if (keys) return Keys(dpy, damageEvent, damage, argc, argv);
    printf("ready\n");
    fflush(stdout);
    double last = 0;
    for (;;) {
        const double now = NowSeconds();
        if (now - start > limit) break;
        if (last > 0 && now - last > quiet) break;
        double until = start + limit;
        if (last > 0 && last + quiet < until) until = last + quiet;
        while (!XPending(dpy)) {
            struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
            const int ms = (int)((until - NowSeconds()) * 1000) + 1;
            if (ms <= 0 || poll(&p, 1, ms) <= 0) break;
        }
        if (!XPending(dpy)) continue;
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type != damageEvent + XDamageNotify) continue;
        last = NowSeconds();
        /* Takes the damage away, so the next change is told again. */
        XDamageSubtract(dpy, damage, None, None);
        XFlush(dpy);
        printf("%.6f\n", last);
        fflush(stdout);
    }
    XDamageDestroy(dpy, damage);
    XCloseDisplay(dpy);
    return 0;
}
