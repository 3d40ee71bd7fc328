// Runs before the program, on the page (and again in each thread's worker, where the page is absent).
var brannochOnPage = typeof document !== "undefined";

// The saved game and the settings live in the browser's storage (IndexedDB) under /save: read it back
// before the program starts, and copy it out after every save and when the page hides.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("brannoch-storage");
  FS.syncfs(true, function (err) {
    if (err) console.warn("Brannoch: the browser storage could not be read", err);
    removeRunDependency("brannoch-storage");
  });
});

var brannochSync = { busy: false, again: false, failures: 0 };
Module.brannochPersisted = 0;
Module.brannochPersist = function () {
  if (brannochSync.busy) {
    brannochSync.again = true;
    return;
  }
  brannochSync.busy = true;
  FS.syncfs(false, function (err) {
    brannochSync.busy = false;
    // A file renamed while the copy ran (a save's temporary file) fails it: copy again, a few times.
    if (err) {
      if (++brannochSync.failures <= 3) brannochSync.again = true;
      else console.warn("Brannoch: the browser storage could not be written", err);
    } else {
      brannochSync.failures = 0;
      Module.brannochPersisted++;
    }
    if (brannochSync.again) {
      brannochSync.again = false;
      Module.brannochPersist();
    }
  });
};

// SDL's sound asks for this helper, which this emscripten lacks: browsers start sound only after a gesture.
function autoResumeAudioContext(ctx, elements) {
  if (!brannochOnPage) return;
  if (!elements) elements = [document, document.getElementById("canvas")];
  var resume = function () {
    if (ctx.state === "suspended") ctx.resume();
  };
  ["keydown", "mousedown", "touchend", "pointerup"].forEach(function (type) {
    elements.forEach(function (el) {
      if (el) el.addEventListener(type, resume);
    });
  });
}

// SDL's sound calls its mixing function through this, which this emscripten leaves out unless asked.
if (typeof dynCall === "undefined") {
  var dynCall = function (signature, ptr, args) {
    var fn = typeof getWasmTableEntry === "function" ? getWasmTableEntry(ptr) : wasmTable.get(ptr);
    return fn.apply(null, args || []);
  };
}

if (brannochOnPage) {
  // A hidden page is the app losing focus: the game saves and pauses, and counts the time away on return.
  var brannochVisible = function (visible) {
    if (Module._brannoch_page_visible && Module.calledRun) Module._brannoch_page_visible(visible ? 1 : 0);
  };
  document.addEventListener("visibilitychange", function () {
    brannochVisible(document.visibilityState === "visible");
  });
  window.addEventListener("pagehide", function () {
    brannochVisible(false);
  });
  window.addEventListener("pageshow", function (e) {
    if (e.persisted) brannochVisible(document.visibilityState === "visible");
  });
  // Reminders need the player's leave, which a browser asks for only after a gesture.
  document.addEventListener(
    "pointerup",
    function () {
      if (typeof Notification !== "undefined" && Notification.permission === "default")
        Notification.requestPermission().catch(function () {});
    },
    { once: true }
  );
}
