// Script functions the game's C++ side needs from emscripten's library.
mergeInto(LibraryManager.library, {
  // SDL 2.26's script calls these two; the emscripten it was written for includes them
  // by itself, emscripten 3.1.6 only when asked.
  soakbill_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  soakbill_keep_sdl_helpers: function() {},
});
