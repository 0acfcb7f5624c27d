// Every call from the game to the page, in one place (linked with --js-library; declared for
// the game in PageBridge.h, where the page's calls into the game are listed too). Each is a
// thin step onto the page's half, which the page hands the game as Module.sudokuPage before
// the game starts (game.js): texts cross as UTF-8 in the module's memory, and a text the page
// returns is made with allocateUTF8, so the game owns it and frees it (TakePageText).
mergeInto(LibraryManager.library, {
  // ---- Start and the loop ----
  sudoku_config_overrides: function () { return allocateUTF8(Module.sudokuPage.configOverrides()); },
  sudoku_driver_wanted: function () { return Module.sudokuPage.driver ? 1 : 0; },
  sudoku_clock_counts_frames: function () { return Module.sudokuPage.framesClock ? 1 : 0; },
  sudoku_first_frame: function () { Module.sudokuPage.firstFrame(); },
  // The first picture with a level on the board, for the page's measurements.
  sudoku_board_frame: function () { performance.mark("sudoku-board-frame"); },
  sudoku_canvas_css: function (height) {
    const r = Module.canvas.getBoundingClientRect();
    return height ? r.height : r.width;
  },
  sudoku_pixel_ratio: function () { return window.devicePixelRatio || 1; },
  sudoku_page_colours: function (background, bar) {
    Module.sudokuPage.colours(UTF8ToString(background), UTF8ToString(bar));
  },
  sudoku_page_texts: function (json) { Module.sudokuPage.texts(JSON.parse(UTF8ToString(json))); },

  // ---- The picture ----
  // Copies `count` rectangles (x, y, w, h each) of the picture, which is `width` pixels of RGBA
  // a row, into the page's canvas. The picture is in the module's memory, so the view is made
  // afresh each time (the memory may have grown and moved since the last call): one view of
  // the rows the rectangles take, and of it only each rectangle is copied.
  sudoku_present_rects: function (pixels, width, rects, count) {
    const canvas = Module["canvas"];
    if (!canvas || count <= 0) return;
    if (!Module.sudokuCtx || Module.sudokuCtxCanvas !== canvas) {
      Module.sudokuCtx = canvas.getContext("2d", { alpha: false, desynchronized: true });
      Module.sudokuCtxCanvas = canvas;
    }
    if (canvas.width !== width) return;  // resized since; the next draw repaints it whole
    const r = HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count);
    let top = r[1], bottom = r[1] + r[3];
    for (let i = 1; i < count; ++i) {
      top = Math.min(top, r[4 * i + 1]);
      bottom = Math.max(bottom, r[4 * i + 1] + r[4 * i + 3]);
    }
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels + top * width * 4, width * (bottom - top) * 4);
    const image = new ImageData(bytes, width, bottom - top);
    for (let i = 0; i < count; ++i)
      Module.sudokuCtx.putImageData(image, 0, top, r[4 * i], r[4 * i + 1] - top, r[4 * i + 2], r[4 * i + 3]);
  },

  // ---- The settings store ----
  // The entries read at start, one after another as: key, type (0 int, 1 float, 2 string), value.
  sudoku_store_count: function () { return Module.sudokuPage.store.entries.length; },
  sudoku_store_key: function (n) { return allocateUTF8(Module.sudokuPage.store.entries[n][0]); },
  sudoku_store_type: function (n) { return Module.sudokuPage.store.entries[n][1]; },
  sudoku_store_number: function (n) { return Number(Module.sudokuPage.store.entries[n][2]); },
  sudoku_store_text: function (n) { return allocateUTF8(String(Module.sudokuPage.store.entries[n][2])); },
  sudoku_store_problem: function () { return allocateUTF8(Module.sudokuPage.store.why()); },
  sudoku_store_loaded: function () { Module.sudokuPage.store.entries = []; },
  sudoku_store_put: function (key, type, i, f, s) {
    Module.sudokuPage.store.put(UTF8ToString(key), type, type == 0 ? i : type == 1 ? f : UTF8ToString(s));
  },
  sudoku_store_remove: function (key) { Module.sudokuPage.store.remove(UTF8ToString(key)); },
  sudoku_store_unavailable: function (why) { Module.sudokuPage.storeUnavailable(UTF8ToString(why)); },

  // ---- Small services ----
  sudoku_console_line: function (text) { console.log(UTF8ToString(text)); },
  sudoku_clipboard_set: function (text) { Module.sudokuPage.copy(UTF8ToString(text)); },
  sudoku_clipboard_read: function (id) { Module.sudokuPage.paste(id); },
  sudoku_open_page: function (url) { Module.sudokuPage.open(UTF8ToString(url)); },
  sudoku_language: function () {
    const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    return allocateUTF8(String(list[0] || "").toLowerCase());
  },
  sudoku_lux: function () { return Module.sudokuPage.lux(); },
  sudoku_light_source: function () { return Module.sudokuPage.lightSource(); },
  sudoku_launch_values: function () { return allocateUTF8(Module.sudokuPage.launchValues()); },
  sudoku_http_get: function (id, url, timeoutMs) { Module.sudokuPage.get(id, UTF8ToString(url), timeoutMs); },
  sudoku_reminder_schedule: function (id, hour, minute, interval, title, text) {
    Module.sudokuPage.scheduleReminder(id, hour, minute, interval, UTF8ToString(title), UTF8ToString(text));
  },
  sudoku_reminder_cancel: function (id) { Module.sudokuPage.cancelReminder(id); },

  // ---- Analytics ----
  sudoku_outbox_load: function () { Module.sudokuPage.analytics.load(); },
  sudoku_outbox_put: function (id, time, text) {
    Module.sudokuPage.analytics.put(UTF8ToString(id), time, UTF8ToString(text));
  },
  sudoku_outbox_remove: function (ids) { Module.sudokuPage.analytics.remove(JSON.parse(UTF8ToString(ids))); },
  sudoku_outbox_clear: function () { Module.sudokuPage.analytics.clear(); },
  sudoku_analytics_post: function (ticket, endpoint, key, body) {
    Module.sudokuPage.analytics.post(ticket, UTF8ToString(endpoint), UTF8ToString(key), UTF8ToString(body));
  },
  sudoku_analytics_farewell: function (endpoint, key, bodies) {
    Module.sudokuPage.analytics.farewell(UTF8ToString(endpoint), UTF8ToString(key), JSON.parse(UTF8ToString(bodies)));
  },
  sudoku_analytics_timer: function (ms) { Module.sudokuPage.analytics.timer(ms); },
  sudoku_analytics_listen: function () { Module.sudokuPage.analytics.listen(); },
});
