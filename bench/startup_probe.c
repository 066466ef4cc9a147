/* Times a program's start-up as a user sees it: from the moment it is started to the moment its
 * first top-level window is on the X screen with something painted in it (not one flat colour).
 * Prints the milliseconds, then ends the program. Run it on an X server (bench/startup.sh starts
 * a virtual one): startup_probe <program> [arguments...] */

#define _POSIX_C_SOURCE 200809L

#include <xcb/xcb.h>

#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* True when the window's pixels are not all of one colour: the program has painted it. */
static int Painted(xcb_connection_t* x, xcb_window_t window) {
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, window), NULL);
  if (!geometry) return 0;
  xcb_get_image_reply_t* image = xcb_get_image_reply(
      x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width,
                       geometry->height, UINT32_MAX),
      NULL);
  free(geometry);
  if (!image) return 0;
  const uint32_t* pixels = (const uint32_t*)xcb_get_image_data(image);
  const int count = xcb_get_image_data_length(image) / 4;
  int painted = 0;
  for (int i = 1; i < count && !painted; ++i)
    painted = (pixels[i] & 0xFFFFFF) != (pixels[0] & 0xFFFFFF);
  free(image);
  return painted;
}

int main(int argc, char* argv[]) {
  if (argc < 2) {
    fprintf(stderr, "usage: startup_probe <program> [arguments...]\n");
    return 2;
  }
  /* A server started just before may not take connections yet: try for two seconds. */
  xcb_connection_t* x = xcb_connect(NULL, NULL);
  for (int tries = 0; xcb_connection_has_error(x) && tries < 200; ++tries) {
    xcb_disconnect(x);
    const struct timespec pause = {0, 10000000};
    nanosleep(&pause, NULL);
    x = xcb_connect(NULL, NULL);
  }
  if (xcb_connection_has_error(x)) {
    fprintf(stderr, "startup_probe: no X display\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  const double start = NowMs();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    perror("startup_probe: cannot start the program");
    _exit(127);
  }

  xcb_window_t shown = XCB_NONE;
  double result = -1;
  while (result < 0) {
    if (waitpid(child, NULL, WNOHANG) == child) {
      fprintf(stderr, "startup_probe: the program ended before showing a window\n");
      return 1;
    }
    xcb_generic_event_t* event;
    while ((event = xcb_poll_for_event(x)) != NULL) {
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
        const xcb_map_notify_event_t* map = (const xcb_map_notify_event_t*)event;
        if (!map->override_redirect && shown == XCB_NONE) shown = map->window;
      }
      free(event);
    }
    if (shown != XCB_NONE && Painted(x, shown)) {
      result = NowMs() - start;
    } else {
      const struct timespec pause = {0, 500000};
      nanosleep(&pause, NULL);
    }
  }
  printf("%.1f\n", result);
  kill(child, SIGTERM);
  waitpid(child, NULL, 0);
  xcb_disconnect(x);
  return 0;
}
