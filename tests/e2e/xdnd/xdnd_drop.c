/* Drops files on whatever X window lies at a root point, as a Linux file manager does: the
 * source side of the XDND protocol (version 5), offering the files as text/uri-list. Wine
 * takes such a drop on its windows and hands it to the Windows window under the point as a
 * file-manager drop, so this is how the end-to-end tests drop files onto the program from
 * another process.
 *
 *   xdnd_drop [--hover HX HY MS | --grab-only HX HY MS] X Y FILE...   (FILE: absolute Unix paths)
 *
 * With --hover the drag first rests at HX,HY for MS milliseconds, as a user's drag does over
 * a window before it moves on: the pointer is grabbed (so the windows below see none of its
 * moves, as during a real drag) and put there, and the target there hears of the drag every
 * 50 ms; then the drag moves to X,Y and drops. --grab-only does the grab and the pointer's
 * rest alone, with no drag at all, puts the pointer at X,Y before letting it go, and drops
 * nothing (the control case: what the pointer alone does there).
 *
 * Exit status 0 when the target accepted and finished the drop, 1 when it refused it or did
 * not answer within ten seconds, 2 on a usage or X error. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>

static Display *dpy;
static Atom aAware, aEnter, aPosition, aStatus, aDrop, aFinished, aSelection, aActionCopy, aUriList, aLeave;

static long nowMs(void) {
    struct timeval tv;
    gettimeofday(&tv, NULL);
    return tv.tv_sec * 1000L + tv.tv_usec / 1000;
}

/* The window at (x, y) that carries XdndAware: the topmost child of the root there, or the
 * deepest one below it that does; its protocol version, at most 5, goes to *version. Says so
 * on stderr and returns 0 when there is none. */
static Window awareWindowAt(int x, int y, int *version) {
    Window root = DefaultRootWindow(dpy), from = root, child = 0, found = 0;
    int tx, ty;
    while (XTranslateCoordinates(dpy, root, from, x, y, &tx, &ty, &child) && child != 0) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = NULL;
        if (XGetWindowProperty(dpy, child, aAware, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                               &data) == Success &&
            data != NULL && count == 1) {
            found = child;
            *version = (int)*(Atom *)data;
        }
        if (data != NULL) XFree(data);
        from = child;
    }
    if (found == 0) fprintf(stderr, "xdnd_drop: no XdndAware window at %d,%d\n", x, y);
    if (*version > 5) *version = 5;
    return found;
}

static void sendClient(Window target, Atom kind, long l0, long l1, long l2, long l3, long l4) {
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.display = dpy;
    e.xclient.window = target;
    e.xclient.message_type = kind;
    e.xclient.format = 32;
    e.xclient.data.l[0] = l0;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(dpy, target, False, NoEventMask, &e);
    XFlush(dpy);
}

/* "file://" followed by the path with every byte outside the unreserved set and "/" escaped. */
static void appendUri(char **list, size_t *length, const char *path) {
    static const char hex[] = "0123456789ABCDEF";
    size_t need = *length + 7 + 3 * strlen(path) + 3;
    *list = realloc(*list, need);
    char *out = *list + *length;
    out += sprintf(out, "file://");
    for (const unsigned char *p = (const unsigned char *)path; *p; ++p) {
        if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') || strchr("/-_.~", *p)) {
            *out++ = (char)*p;
        } else {
            *out++ = '%';
            *out++ = hex[*p >> 4];
            *out++ = hex[*p & 15];
        }
    }
    *out++ = '\r';
    *out++ = '\n';
    *out = 0;
    *length = (size_t)(out - *list);
}

/* The next event, waiting for it until the time given (looking every pollMs): 1 with the
 * event in *e, 0 when the time ran out first. */
static int nextEvent(XEvent *e, long until, long pollMs) {
    for (;;) {
        if (nowMs() >= until) return 0;
        if (XPending(dpy)) break;
        struct timeval tv = {0, pollMs * 1000};
        select(0, NULL, NULL, NULL, &tv);
    }
    XNextEvent(dpy, e);
    return 1;
}

/* Answers a request for the selection: the file list when it asks for text/uri-list, a refusal
 * (no property) for any other form. */
static void answerSelection(const XSelectionRequestEvent *r, const char *uris, size_t urisLength) {
    XEvent reply;
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = dpy;
    reply.xselection.requestor = r->requestor;
    reply.xselection.selection = r->selection;
    reply.xselection.target = r->target;
    reply.xselection.time = r->time;
    reply.xselection.property = None;
    if (r->target == aUriList) {
        Atom property = r->property != None ? r->property : r->target;
        XChangeProperty(dpy, r->requestor, property, r->target, 8, PropModeReplace, (const unsigned char *)uris,
                        (int)urisLength);
        reply.xselection.property = property;
    }
    XSendEvent(dpy, r->requestor, False, NoEventMask, &reply);
    XFlush(dpy);
}

/* Answers requests for the file list and lets everything else go, until the time given. */
static void serve(const char *uris, size_t urisLength, long until) {
    XEvent e;
    while (nextEvent(&e, until, 5)) {
        if (e.type == SelectionRequest) answerSelection(&e.xselectionrequest, uris, urisLength);
    }
}

/* Makes the source window own the drag's selection and tells the target the drag has entered
 * it, offering text/uri-list. */
static void enterTarget(Window source, Window target, int version) {
    XSetSelectionOwner(dpy, aSelection, source, CurrentTime);
    sendClient(target, aEnter, (long)source, (long)version << 24, (long)aUriList, 0, 0);
}

/* Tells the target where the drag is now, offering a copy. */
static void positionOver(Window source, Window target, int x, int y) {
    sendClient(target, aPosition, (long)source, 0, ((long)x << 16) | (y & 0xFFFF), CurrentTime, (long)aActionCopy);
}

int main(int argc, char **argv) {
    int hover = 0, grabOnly = 0, hx = 0, hy = 0;
    long hoverMs = 0;
    if (argc >= 5 && (strcmp(argv[1], "--hover") == 0 || strcmp(argv[1], "--grab-only") == 0)) {
        hover = 1;
        grabOnly = strcmp(argv[1], "--grab-only") == 0;
        hx = atoi(argv[2]);
        hy = atoi(argv[3]);
        hoverMs = atol(argv[4]);
        argc -= 4;
        argv += 4;
    }
    if (argc < 4) {
        fprintf(stderr, "usage: xdnd_drop [--hover HX HY MS | --grab-only HX HY MS] X Y FILE...\n");
        return 2;
    }
    dpy = XOpenDisplay(NULL);
    if (dpy == NULL) {
        fprintf(stderr, "xdnd_drop: cannot open the display\n");
        return 2;
    }
    aAware = XInternAtom(dpy, "XdndAware", False);
    aEnter = XInternAtom(dpy, "XdndEnter", False);
    aPosition = XInternAtom(dpy, "XdndPosition", False);
    aStatus = XInternAtom(dpy, "XdndStatus", False);
    aDrop = XInternAtom(dpy, "XdndDrop", False);
    aFinished = XInternAtom(dpy, "XdndFinished", False);
    aLeave = XInternAtom(dpy, "XdndLeave", False);
    aSelection = XInternAtom(dpy, "XdndSelection", False);
    aActionCopy = XInternAtom(dpy, "XdndActionCopy", False);
    aUriList = XInternAtom(dpy, "text/uri-list", False);

    const int x = atoi(argv[1]), y = atoi(argv[2]);
    char *uris = NULL;
    size_t urisLength = 0;
    for (int i = 3; i < argc; ++i) appendUri(&uris, &urisLength, argv[i]);

    Window root = DefaultRootWindow(dpy);
    Window source = XCreateSimpleWindow(dpy, root, -10, -10, 1, 1, 0, 0, 0);
    if (hover) {
        if (XGrabPointer(dpy, root, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) != GrabSuccess) {
            fprintf(stderr, "xdnd_drop: cannot grab the pointer\n");
            return 2;
        }
        XWarpPointer(dpy, None, root, 0, 0, 0, 0, hx, hy);
        XFlush(dpy);
        if (grabOnly) {
            serve(uris, urisLength, nowMs() + hoverMs);
            XWarpPointer(dpy, None, root, 0, 0, 0, 0, x, y);
            XUngrabPointer(dpy, CurrentTime);
            XCloseDisplay(dpy);
            free(uris);
            return 0;
        }
        int hoverVersion = 0;
        Window over = awareWindowAt(hx, hy, &hoverVersion);
        if (over == 0) return 1;
        enterTarget(source, over, hoverVersion);
        const long end = nowMs() + hoverMs;
        while (nowMs() < end) {
            positionOver(source, over, hx, hy);
            serve(uris, urisLength, nowMs() + 50);
        }
        sendClient(over, aLeave, (long)source, 0, 0, 0, 0);
        XWarpPointer(dpy, None, root, 0, 0, 0, 0, x, y);
        XFlush(dpy);
    }

    int version = 0;
    Window target = awareWindowAt(x, y, &version);
    if (target == 0) return 1;
    enterTarget(source, target, version);
    positionOver(source, target, x, y);

    enum { WaitStatus, WaitFinished } state = WaitStatus;
    const long deadline = nowMs() + 10000;
    int result = 1;
    XEvent e;
    while (nextEvent(&e, deadline, 20)) {
        if (e.type == SelectionRequest) {
            answerSelection(&e.xselectionrequest, uris, urisLength);
        } else if (e.type == ClientMessage && e.xclient.message_type == aStatus && state == WaitStatus) {
            if ((e.xclient.data.l[1] & 1) == 0) {
                fprintf(stderr, "xdnd_drop: the target refused the drop\n");
                sendClient(target, aLeave, (long)source, 0, 0, 0, 0);
                break;
            }
            sendClient(target, aDrop, (long)source, 0, CurrentTime, 0, 0);
            state = WaitFinished;
        } else if (e.type == ClientMessage && e.xclient.message_type == aFinished) {
            result = 0;
            break;
        }
    }
    if (result != 0 && state == WaitFinished) fprintf(stderr, "xdnd_drop: no XdndFinished\n");
    if (result != 0 && state == WaitStatus && nowMs() >= deadline) fprintf(stderr, "xdnd_drop: no XdndStatus\n");
    free(uris);
    if (hover) XUngrabPointer(dpy, CurrentTime);
    XCloseDisplay(dpy);
    return result;
}
