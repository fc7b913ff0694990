// The game's texts into this ngspice instance (see ngspice_module.cpp): each is copied into the
// instance's memory for the length of the call, ended by a NUL, as ngspice keeps copies of its own.
function voltworkCopyIn(bytes) {
  var at = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, at);
  HEAPU8[at + bytes.length] = 0;
  return at;
}

// A command, or null for ngspice's release of earlier commands' memory.
Module['voltworkCommand'] = function (bytes) {
  if (!bytes) return _ngSpice_Command(0);
  var at = voltworkCopyIn(bytes);
  try {
    return _ngSpice_Command(at);
  } finally {
    _free(at);
  }
};

// A circuit's lines.
Module['voltworkCirc'] = function (lines) {
  var texts = lines.map(voltworkCopyIn);
  var array = _malloc(4 * (texts.length + 1));
  texts.forEach(function (at, i) { HEAPU32[(array >> 2) + i] = at; });
  HEAPU32[(array >> 2) + texts.length] = 0;
  try {
    return _ngSpice_Circ(array);
  } finally {
    texts.forEach(function (at) { _free(at); });
    _free(array);
  }
};
