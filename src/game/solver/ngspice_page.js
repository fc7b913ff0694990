// The game's side of the page's ngspice (ngspice_page.cpp). page.js compiles ngspice.wasm once
// and leaves Module.ngspice = { create, wasm }: the module's factory and the compiled module.
// Each start makes a fresh instance from them, at once (an instance of a compiled module needs
// no waiting). Texts go in as bytes and reports come out as bytes; each side copies them into
// its own memory. The instance in use is Module.ngspice.instance. -1 from a start: the page
// holds no ngspice, or its instance could not be made.
mergeInto(LibraryManager.library, {
  $voltworkNgspiceText: function (at) {
    return HEAPU8.slice(at, HEAPU8.indexOf(0, at));
  },

  voltwork_ngspice_start__deps: ['malloc', 'free'],
  voltwork_ngspice_start: function () {
    var source = Module['ngspice'];
    if (!source) return -1;
    var instance = {
      'instantiateWasm': function (imports, done) {
        var made = new WebAssembly.Instance(source['wasm'], imports);
        done(made, source['wasm']);
        return made.exports;
      },
      'voltworkReport': function (kind, bytes, number) {
        var at = _malloc(bytes.length + 1);
        HEAPU8.set(bytes, at);
        HEAPU8[at + bytes.length] = 0;
        _voltwork_ngspice_report(kind, at, bytes.length, number);
        _free(at);
      },
      'print': out,
      'printErr': err,
    };
    try {
      source['create'](instance);
      var status = instance['_voltwork_ngspice_init']();
      source['instance'] = instance;
      return status;
    } catch (e) {
      err('voltwork: ngspice could not be started: ' + e);
      return -1;
    }
  },

  voltwork_ngspice_command__deps: ['$voltworkNgspiceText'],
  voltwork_ngspice_command: function (text) {
    return Module['ngspice']['instance']['voltworkCommand'](text ? voltworkNgspiceText(text) : null);
  },

  voltwork_ngspice_circ__deps: ['$voltworkNgspiceText'],
  voltwork_ngspice_circ: function (lines) {
    var texts = [];
    for (var at = lines; HEAPU32[at >> 2]; at += 4) texts.push(voltworkNgspiceText(HEAPU32[at >> 2]));
    return Module['ngspice']['instance']['voltworkCirc'](texts);
  },

  voltwork_ngspice_discard: function () {
    if (Module['ngspice']) Module['ngspice']['instance'] = null;
  },
});
