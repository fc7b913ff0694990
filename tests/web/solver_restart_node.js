// Under node, the solver's ngspice instances come from the page's module, as page.js gives them.
Module['ngspice'] = {
  'create': require('@page_dir@/ngspice.js'),
  'wasm': new WebAssembly.Module(require('fs').readFileSync('@page_dir@/ngspice.wasm')),
};
