// The page around the game (hosts/web/web_main.cpp): the canvas sized to the
// window at the device's pixel ratio, touch and mouse as the game's fingers,
// Escape and the browser's back as its back key, visibility as its background,
// the data folder kept in IndexedDB, the snapshot shared or downloaded, the
// service worker, and the automation interface `window.wumblefold`:
//   wumblefold.ready          resolves once the game has run its first frame
//   wumblefold.command(line)  runs one script line; resolves with its answer
//   wumblefold.trace()        the trace events so far, as objects
//   wumblefold.designToPage(x, y)  the CSS pixel where a design point shows
// (hosts/web/README.md has the details).
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const kMouseFinger = 0;
  const kLongestLine = 4096; // characters

  // --- the automation interface -------------------------------------------------
  const traceEvents = [];
  const waiting = new Map(); // command id -> resolve
  let nextCommand = 1;
  let started = false;
  let resolveReady;
  const ready = new Promise((resolve) => {
    resolveReady = resolve;
  });

  function base64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  window.wumblefold = {
    ready,
    command(line) {
      if (typeof line !== 'string') {
        console.warn('wumblefold.command: a line is a string, not ' + typeof line);
        return Promise.resolve('');
      }
      // The line is copied onto the game's stack: no script line comes near this.
      if (line.length > kLongestLine) {
        console.warn('wumblefold.command: a line of ' + line.length + ' characters is not a script line');
        return Promise.resolve('');
      }
      return ready.then(() => new Promise((resolve) => {
        const id = nextCommand++;
        waiting.set(id, resolve);
        Module.ccall('wf_web_command', null, ['number', 'string'], [id, line]);
      }));
    },
    trace() {
      return traceEvents.slice();
    },
    // The CSS pixel [x, y] of the page where the design point (x, y) shows (the
    // game keeps its proportions, with bars where the window's shape differs).
    designToPage(x, y) {
      if (!started) return [0, 0];
      const box = canvas.getBoundingClientRect();
      const px = Module._wf_web_design_to_canvas(0, x, y);
      const py = Module._wf_web_design_to_canvas(1, x, y);
      return [box.left + px * box.width / canvas.width, box.top + py * box.height / canvas.height];
    },
  };

  // --- the canvas at the window's size ----------------------------------------------
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    const width = Math.max(1, Math.round(box.width * ratio));
    const height = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width === width && canvas.height === height) return;
    canvas.width = width;
    canvas.height = height;
    if (started) Module._wf_web_resized(width, height);
  }
  window.addEventListener('resize', fitCanvas);
  if (window.screen && screen.orientation) screen.orientation.addEventListener('change', fitCanvas);
  fitCanvas();

  // --- fingers ----------------------------------------------------------------------
  // A browser's touch identifiers may be large or come back; the game's fingers are
  // numbered from 1 in the order they land (the mouse is finger 0), as on the desktop.
  const fingers = new Map(); // touch identifier -> game finger
  const cancelled = new Set(); // identifiers whose touch was cancelled: ignored until they lift
  let nextFinger = 1;
  let mouseDown = false;

  // The event's point in canvas pixels, or null when it is off the canvas.
  function canvasPoint(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    const x = clientX - box.left;
    const y = clientY - box.top;
    if (x < 0 || y < 0 || x > box.width || y > box.height) return null;
    return [x * canvas.width / box.width, y * canvas.height / box.height];
  }

  function cancelAll() {
    for (const identifier of fingers.keys()) cancelled.add(identifier);
    fingers.clear();
    mouseDown = false;
    if (started) Module._wf_web_cancel_touches();
  }

  function onTouch(event) {
    event.preventDefault();
    if (!started) return;
    for (const touch of event.changedTouches) {
      const id = touch.identifier;
      if (event.type === 'touchstart') {
        cancelled.delete(id);
        const point = canvasPoint(touch.clientX, touch.clientY);
        if (!point) continue;
        const finger = nextFinger++;
        fingers.set(id, finger);
        Module._wf_web_touch(0, finger, point[0], point[1]);
        continue;
      }
      if (cancelled.has(id)) {
        if (event.type !== 'touchmove') cancelled.delete(id);
        continue;
      }
      const finger = fingers.get(id);
      if (finger === undefined) continue;
      const point = canvasPoint(touch.clientX, touch.clientY);
      if (event.type === 'touchcancel' || !point) {
        // The browser took the touch, or the finger left the canvas: every finger is cancelled, as on a phone.
        cancelAll();
        if (event.type !== 'touchmove') cancelled.delete(id);
        return;
      }
      if (event.type === 'touchmove') {
        Module._wf_web_touch(1, finger, point[0], point[1]);
      } else {
        fingers.delete(id);
        Module._wf_web_touch(2, finger, point[0], point[1]);
      }
    }
    if (fingers.size === 0) nextFinger = 1;
  }
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
    canvas.addEventListener(type, onTouch, {passive: false});

  canvas.addEventListener('mousedown', (event) => {
    if (event.button !== 0 || !started) return;
    event.preventDefault();
    const point = canvasPoint(event.clientX, event.clientY);
    if (!point) return;
    mouseDown = true;
    Module._wf_web_touch(0, kMouseFinger, point[0], point[1]);
  });
  window.addEventListener('mousemove', (event) => {
    if (!mouseDown) return;
    const point = canvasPoint(event.clientX, event.clientY);
    if (point) Module._wf_web_touch(1, kMouseFinger, point[0], point[1]);
    else cancelAll();
  });
  window.addEventListener('mouseup', (event) => {
    if (!mouseDown || event.button !== 0) return;
    mouseDown = false;
    const point = canvasPoint(event.clientX, event.clientY);
    if (point) Module._wf_web_touch(2, kMouseFinger, point[0], point[1]);
    else Module._wf_web_cancel_touches();
  });
  canvas.addEventListener('mouseleave', () => {
    if (mouseDown) cancelAll();
  });

  // Nothing of the page's own moves under a child's fingers: no menu, selection, drag or zoom.
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick'])
    document.addEventListener(type, (event) => event.preventDefault(), {passive: false});
  document.addEventListener('wheel', (event) => event.preventDefault(), {passive: false});

  // The first touch (or key) lets the sound start; the browser allows it only inside such an event.
  function unlockSound() {
    if (Module.wfAudio) Module.wfAudio.unlock();
  }
  for (const type of ['touchstart', 'touchend', 'mousedown', 'pointerdown', 'pointerup', 'keydown'])
    window.addEventListener(type, unlockSound, {capture: true, passive: true});

  // --- the back key -----------------------------------------------------------------
  // Escape, and the browser's back (a history entry of our own that back removes).
  window.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || event.repeat) return;
    event.preventDefault();
    if (started) Module._wf_web_back();
  });
  history.replaceState({wumblefold: 'base'}, '');
  history.pushState({wumblefold: 'game'}, '');
  window.addEventListener('popstate', () => {
    history.pushState({wumblefold: 'game'}, '');
    if (started) Module._wf_web_back();
  });

  // --- hidden and shown -------------------------------------------------------------
  document.addEventListener('visibilitychange', () => {
    if (Module.wfAudio) Module.wfAudio.setHidden(document.hidden);
    if (!started) return;
    if (document.hidden) cancelAll();
    Module._wf_web_visibility(document.hidden ? 1 : 0);
  });

  // --- the graphics context ---------------------------------------------------------
  // A lost context comes back only if the loss is prevented; then the game makes its
  // pictures' copies again in the new one.
  canvas.addEventListener('webglcontextlost', (event) => event.preventDefault());
  canvas.addEventListener('webglcontextrestored', () => {
    if (started) Module._wf_web_graphics_restored();
  });

  // --- the data folder in IndexedDB -----------------------------------------------------
  let syncing = false;
  let syncAgain = false;
  function syncData() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn('Page: the settings could not be kept in IndexedDB', error);
      if (syncAgain) {
        syncAgain = false;
        syncData();
      }
    });
  }

  function loadData() {
    const FS = Module.FS;
    FS.mkdir('/data');
    try {
      FS.mount(Module.IDBFS, {}, '/data');
    } catch (error) {
      console.warn('Page: no IndexedDB; the settings last only as long as the page', error);
      return;
    }
    Module.addRunDependency('wf-data');
    FS.syncfs(true, (error) => {
      if (error) console.warn('Page: the stored settings could not be read', error);
      Module.removeRunDependency('wf-data');
    });
  }

  // --- sharing the snapshot ---------------------------------------------------------------
  // "Wumblefold 2026-12-24 08-15-02.png", by the local time, as the desktop names its copies.
  function snapshotName() {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return 'Wumblefold ' + d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + ' ' +
        two(d.getHours()) + '-' + two(d.getMinutes()) + '-' + two(d.getSeconds()) + '.png';
  }

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function sharePicture(path) {
    let bytes;
    try {
      bytes = Module.FS.readFile(path);
    } catch (error) {
      console.warn('Share: cannot read the snapshot ' + path);
      return;
    }
    const name = snapshotName();
    const blob = new Blob([bytes], {type: 'image/png'});
    const file = typeof File === 'function' ? new File([blob], name, {type: 'image/png'}) : null;
    if (file && navigator.canShare && navigator.canShare({files: [file]})) {
      navigator.share({files: [file], title: 'Wumblefold'}).catch((error) => {
        // The parent closed the share sheet: nothing more. Anything else: the download.
        if (!error || error.name !== 'AbortError') download(blob, name);
      });
    } else {
      download(blob, name);
    }
  }

  // --- the module -------------------------------------------------------------------------
  // ?lang=fr plays in that language, as the desktop's --lang does (else the browser's).
  const language = new URLSearchParams(location.search).get('lang');
  window.Module = window.Module || {};
  if (language && /^[a-z]{2}$/.test(language)) Module.arguments = ['--lang', language];
  Object.assign(Module, {
    canvas,
    preRun: [loadData],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    wfTrace(line) {
      try {
        traceEvents.push(JSON.parse(line));
      } catch (error) {
        console.warn('Page: a trace line that is not JSON: ' + line);
      }
    },
    wfCommandDone(id, text, shotPath) {
      const resolve = waiting.get(id);
      waiting.delete(id);
      if (shotPath) {
        try {
          text = 'data:image/png;base64,' + base64(Module.FS.readFile(shotPath));
          Module.FS.unlink(shotPath);
        } catch (error) {
          text = ''; // the shot failed and said so in the trace
        }
      }
      if (resolve) resolve(text);
    },
    wfFirstFrame() {
      resolveReady();
    },
    wfSyncData: syncData,
    wfSharePicture: sharePicture,
    onRuntimeInitialized() {
      started = true;
      fitCanvas();
      Module._wf_web_resized(canvas.width, canvas.height);
    },
    onAbort(what) {
      document.body.classList.add('stopped');
      console.error('The game stopped: ' + what);
    },
  });

  // Offline after the first visit: the service worker keeps the page and its data.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('Page: no service worker', error));
    });
  }
})();
