// The browser build: the navigation library is served beside the page, in nav/ (the two
// packages' "core" and "wasm" folders), unless the page says otherwise.
if (!Module['sjNavLibrary'] && typeof document !== 'undefined')
  Module['sjNavLibrary'] = new URL('nav', document.baseURI).href;
