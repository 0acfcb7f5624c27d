// Every call between the game and the page, both ways, as a table of contents. The game's calls
// to the page are JavaScript in bridge.js (linked with --js-library), each a step onto the
// page's half (game.js); the page's calls to the game are the web_* functions below, kept alive
// for the page with EMSCRIPTEN_KEEPALIVE where they are defined. A text the page returns is the
// game's to free (PageText.h); texts the game hands the page stay the game's.
#pragma once

extern "C" {

// ---- The game calls the page ----

// Start and the loop.
char* sudoku_config_overrides();       // NAME=VALUE lines of settings
int sudoku_driver_wanted();            // 1 when opened with ?driver=1
int sudoku_clock_counts_frames();      // 1 with ?clock=frames
void sudoku_first_frame();             // the first picture is shown
void sudoku_board_frame();             // the first picture with a level on the board
double sudoku_canvas_css(int height);  // the canvas's width or height, CSS px
double sudoku_pixel_ratio();           // device pixels per CSS pixel
void sudoku_page_colours(const char* background, const char* bar);  // the page follows the scheme
void sudoku_page_texts(const char* json);  // the page's own texts, {key: text}

// The picture: `count` rectangles (x, y, w, h) of RGBA `pixels`, `width` a row, to the canvas.
void sudoku_present_rects(const void* pixels, int width, const int* rects, int count);

// The settings store: the entries read before the game started, then every write.
int sudoku_store_count();
char* sudoku_store_key(int n);
int sudoku_store_type(int n);  // 0 int, 1 float, 2 string
double sudoku_store_number(int n);
char* sudoku_store_text(int n);
char* sudoku_store_problem();  // why the page keeps nothing, "" when it does
void sudoku_store_loaded();    // the page may drop its copy of the entries
void sudoku_store_put(const char* key, int type, int i, float f, const char* s);
void sudoku_store_remove(const char* key);
void sudoku_store_unavailable(const char* why);  // tell the player progress is not kept

// Small services.
void sudoku_console_line(const char* text);
void sudoku_clipboard_set(const char* text);
void sudoku_clipboard_read(int id);  // answered through web_clipboard_text
void sudoku_open_page(const char* url);
char* sudoku_language();  // the first of navigator.languages, lower case
double sudoku_lux();
int sudoku_light_source();     // 1 the light sensor, 2 the system's light or dark style, 0 none
char* sudoku_launch_values();  // name=value lines of the page's address
void sudoku_http_get(int id, const char* url, int timeoutMs);  // answered through web_http_done
void sudoku_reminder_schedule(int id, int hour, int minute, double interval, const char* title,
                              const char* text);
void sudoku_reminder_cancel(int id);

// Analytics: the page's copy of the outbox, the requests to the collector, the sender's timer.
void sudoku_outbox_load();  // answered through web_analytics_loaded
void sudoku_outbox_put(const char* id, double time, const char* text);
void sudoku_outbox_remove(const char* idsJson);
void sudoku_outbox_clear();
void sudoku_analytics_post(int ticket, const char* endpoint, const char* key, const char* body);
void sudoku_analytics_farewell(const char* endpoint, const char* key, const char* bodiesJson);
void sudoku_analytics_timer(double ms);  // web_analytics_tick in `ms`; -1 none
void sudoku_analytics_listen();          // web_analytics_hidden and _farewell from now on

// ---- The page calls the game ----

// The loop and input (src/app/web/WebMain.cpp).
double web_frame(double nowMs);  // ms to the next frame: 0 at once, -1 on input, -2 leave
void web_resize(double cssWidth, double cssHeight, double ratio);
void web_pointer(int phase, double x, double y);  // 0 down, 1 move, 2 up; CSS px
int web_key(int sdlKey, int mod);                 // 1 when the game has a use for it
int web_back(double nowMs);                       // 1 when the game asks to leave
void web_visibility(int hidden);
void web_page_hide();
void web_store_failed(const char* why);
void web_store_recovered();
void web_reminder_clicked(int id);
char* web_driver(const char* line);  // the driver's answer, the page's to free

// Answers to the game's requests (WebServices.cpp, WebAnalytics.cpp).
void web_clipboard_text(int id, const char* text);  // null: the browser gave none
void web_http_done(int id, int status, const char* body, const char* error);
void web_analytics_loaded(const char* json);
void web_analytics_answer(int ticket, int status, const char* error);
void web_analytics_tick();
void web_analytics_hidden();
void web_analytics_farewell();
}
