// The page's sound: the game's music and effects through Web Audio, with the
// game's two volumes (one gain for the music, one for the effects). Each file is
// read from the page's file system and decoded once (decodeAudioData); decoded
// effects stay within a budget, the ones heard longest ago going first, never
// one that is playing.
//
// Browsers start a page's sound only after the player's first touch. Until then
// the context is suspended: what starts meanwhile waits on its frozen clock. At
// the first touch (unlock) the music and looping effects go on from where the
// game is, while a short effect asked for more than a moment before is dropped,
// so that a pile of old voices does not play at once; everything after the
// unlock plays as it is asked for. A hidden page suspends the context (mute),
// a shown one resumes it.
'use strict';

(function () {
  const Context = window.AudioContext || window.webkitAudioContext;
  // Decoded effects kept for replays (float samples: about 45 s of stereo sound).
  const kEffectBudgetBytes = 16 << 20;
  // An effect asked for while the sound was locked still plays at the unlock if it is this fresh.
  const kFreshSeconds = 0.3;

  let context = null;
  let musicGain = null;
  let effectsGain = null;
  let unlocked = false;
  let hidden = false;
  let musicVolume = 1;
  let effectsVolume = 1;

  const decoded = new Map(); // path -> {promise, buffer, bytes, lastUse}
  const effects = new Map(); // id -> {source, askedAt, loop, stopped}
  let music = null; // {path, loop, source, buffer, startedAt, offset, paused}

  function ensureContext() {
    if (context || !Context) return context;
    try {
      context = new Context();
    } catch (error) {
      console.warn('Audio: no Web Audio here; playing silently', error);
      return null;
    }
    musicGain = context.createGain();
    effectsGain = context.createGain();
    musicGain.gain.value = musicVolume;
    effectsGain.gain.value = effectsVolume;
    musicGain.connect(context.destination);
    effectsGain.connect(context.destination);
    return context;
  }

  function now() {
    return performance.now() / 1000;
  }

  // The decoded file, or null when it cannot be read or decoded (logged once; not retried).
  function decode(path) {
    let entry = decoded.get(path);
    if (!entry) {
      entry = {buffer: null, bytes: 0, lastUse: now(), promise: null};
      decoded.set(path, entry);
      let data;
      try {
        const bytes = Module.FS.readFile(path);
        data = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      } catch (error) {
        console.warn('Audio: cannot read ' + path);
        entry.promise = Promise.resolve(null);
        return entry.promise;
      }
      entry.promise = new Promise((resolve) => {
        context.decodeAudioData(data, resolve, () => resolve(null));
      }).then((buffer) => {
        if (!buffer) console.warn('Audio: cannot decode ' + path);
        entry.buffer = buffer;
        entry.bytes = buffer ? buffer.length * buffer.numberOfChannels * 4 : 0;
        keepWithinBudget();
        return buffer;
      });
    }
    entry.lastUse = now();
    return entry.promise;
  }

  function playingPaths() {
    const paths = new Set();
    for (const effect of effects.values()) if (effect.path) paths.add(effect.path);
    if (music) paths.add(music.path);
    return paths;
  }

  function keepWithinBudget() {
    const playing = playingPaths();
    let total = 0;
    for (const [path, entry] of decoded) if (!music || path !== music.path) total += entry.bytes;
    if (total <= kEffectBudgetBytes) return;
    const oldestFirst = [...decoded.entries()].sort((a, b) => a[1].lastUse - b[1].lastUse);
    for (const [path, entry] of oldestFirst) {
      if (total <= kEffectBudgetBytes) break;
      if (playing.has(path) || !entry.buffer) continue;
      total -= entry.bytes;
      decoded.delete(path);
    }
  }

  function startSource(buffer, gain, loop, offset) {
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.connect(gain);
    source.start(0, offset || 0);
    return source;
  }

  function stopSource(source) {
    if (!source) return;
    try {
      source.stop();
    } catch (error) {
      // already stopped
    }
    source.disconnect();
  }

  function startMusic() {
    if (!music || !music.buffer || music.source || music.paused) return;
    music.source = startSource(music.buffer, musicGain, music.loop, music.offset);
    music.startedAt = context.currentTime - music.offset;
    const playing = music;
    music.source.onended = () => {
      if (music === playing && !playing.loop) playing.source = null;
    };
  }

  const player = {
    playMusic(path, _number, loop) {
      player.stopMusic();
      if (!path || !ensureContext()) return;
      const playing = {path, loop, source: null, buffer: null, startedAt: 0, offset: 0, paused: false};
      music = playing;
      decode(path).then((buffer) => {
        if (music !== playing || !buffer) return;
        playing.buffer = buffer;
        startMusic();
      });
    },
    stopMusic() {
      if (!music) return;
      stopSource(music.source);
      // One tune at a time is kept decoded: the old one goes.
      decoded.delete(music.path);
      music = null;
    },
    pauseMusic() {
      if (!music || music.paused) return;
      if (music.source) {
        const played = context.currentTime - music.startedAt;
        const length = music.buffer.duration;
        music.offset = music.loop ? played % length : Math.min(played, length);
        stopSource(music.source);
        music.source = null;
      }
      music.paused = true;
    },
    resumeMusic() {
      if (!music || !music.paused) return;
      music.paused = false;
      startMusic();
    },
    setMusicVolume(_path, volume) {
      musicVolume = Math.min(Math.max(Number(volume) || 0, 0), 1);
      if (musicGain) musicGain.gain.value = musicVolume;
    },
    playEffect(path, id, loop) {
      if (!path || !ensureContext()) return;
      const effect = {path, source: null, askedAt: now(), loop, stopped: false};
      effects.set(id, effect);
      decode(path).then((buffer) => {
        if (effects.get(id) !== effect || effect.stopped || !buffer) {
          if (effects.get(id) === effect && !buffer) effects.delete(id);
          return;
        }
        effect.source = startSource(buffer, effectsGain, loop, 0);
        effect.source.onended = () => {
          if (effects.get(id) === effect) effects.delete(id);
        };
      });
    },
    stopEffect(_path, id) {
      const effect = effects.get(id);
      if (!effect) return;
      effect.stopped = true;
      stopSource(effect.source);
      effects.delete(id);
    },
    stopAllEffects() {
      for (const id of [...effects.keys()]) player.stopEffect('', id);
    },
    setEffectsVolume(_path, volume) {
      effectsVolume = Math.min(Math.max(Number(volume) || 0, 0), 1);
      if (effectsGain) effectsGain.gain.value = effectsVolume;
    },

    // The player touched the page: the sound may start (called from the touch's own handler).
    unlock() {
      if (!ensureContext() || hidden || context.state === 'running') return;
      if (!unlocked) {
        // Short effects asked for well before the touch would all play at once now.
        const stale = now() - kFreshSeconds;
        for (const [id, effect] of [...effects]) {
          if (!effect.loop && effect.askedAt < stale) player.stopEffect('', id);
        }
      }
      // iOS starts a context only for a sound begun inside the touch: a silent one.
      const silence = context.createBuffer(1, 1, context.sampleRate);
      startSource(silence, context.destination, false, 0);
      context.resume().then(() => {
        unlocked = true;
      }, () => {});
    },
    // The page was hidden or shown: the sound stops and goes on with it.
    setHidden(isHidden) {
      hidden = isHidden;
      if (!context) return;
      if (hidden) context.suspend().catch(() => {});
      else if (unlocked) context.resume().catch(() => {});
    },
    // For the page's tests: whether the sound is running, and what plays.
    status() {
      return {
        state: context ? context.state : 'none',
        unlocked,
        music: music ? {path: music.path, playing: !!music.source, paused: music.paused} : null,
        effects: effects.size,
        musicVolume,
        effectsVolume,
      };
    },
  };

  window.Module = window.Module || {};
  Module.wfAudio = player;
})();
