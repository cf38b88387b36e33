// Runs before the game's own script: turns the page's address into the game's command line,
// mounts the persistent data folder and loads it before main starts, and copies the folder back
// to the browser's store after every file the game writes.
(function () {
  // Query keys the page passes on; flags take "1" (or nothing) for on. Anything else is left
  // out: an address may carry keys of its own.
  const flags = ['autoplay', 'to-loadout', 'bot-ads', 'bot-shop'];
  const valued = ['seed', 'runs', 'bot-skill', 'bot-consent', 'consent'];
  const args = [];
  const query = new URLSearchParams(typeof location === 'undefined' ? '' : location.search);
  // forEach rather than destructuring: emscripten's minifier mangles `for (const [k, v] of ...)`.
  query.forEach(function (value, key) {
    if (flags.includes(key)) {
      if (value === '' || value === '1' || value === 'true') args.push('--' + key);
    } else if (valued.includes(key)) {
      args.push('--' + key, value);
    } else {
      console.warn('trilane: the page ignores ?' + key);
    }
  });
  Module.arguments = args;

  const dataFolder = '/data';
  let syncing = false;
  let again = false;
  // One copy at a time; writes made meanwhile go in the next one. IDBFS writes each copy's
  // changes in one IndexedDB transaction, so the store holds one whole state or the next.
  Module.persistFiles = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('trilane: the progress could not be stored in the browser: ' + error);
      else Module.filesPersisted = (Module.filesPersisted || 0) + 1;
      if (again) {
        again = false;
        Module.persistFiles();
      }
    });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency('trilane-data');
    FS.syncfs(true, function (error) {
      // Without the store (private browsing may refuse it) the game still plays; it says so.
      if (error) console.error('trilane: the saved progress could not be read from the browser: ' + error);
      removeRunDependency('trilane-data');
    });
  });
})();
