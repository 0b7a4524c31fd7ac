'use strict';
// The catalogue's page: reads the listing from the JSON block and shows it. Every name is set
// with textContent, never as markup.
(function () {
  const PAGE_ROWS = 1000;
  const SHOWN_HITS = 500;
  const KINDS = ['directory', 'file', 'link', 'other', ''];
  const COLUMNS = [
    ['size', 'Size'],
    ['created', 'Created'],
    ['accessed', 'Accessed'],
    ['modified', 'Modified'],
  ];

  const $ = (id) => document.getElementById(id);
  const make = (tag, className, text) => {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  };

  const data = JSON.parse($('data').textContent);
  const meta = data.meta;
  const items = data.items;
  const given = data.end.given;
  const offsets = data.end.offsets;
  const base = data.end.base;

  // Items: a folder's mark (a number: its own entry, or -1 - its place among the directories
  // given), then its entries, six values each: name, kind, size, created, accessed, modified.
  let marks = 0;
  for (let i = 0; i < items.length;) {
    if (typeof items[i] === 'number') {
      ++marks;
      ++i;
    } else {
      i += 6;
    }
  }
  const count = (items.length - marks) / 6;
  const entryAt = new Int32Array(count);
  const entryFolder = new Int32Array(count);
  const entryOpens = new Int32Array(count).fill(-1);
  const folderEntry = new Int32Array(marks);
  const folderParent = new Int32Array(marks);
  const folderFirst = new Int32Array(marks);
  const folderCount = new Int32Array(marks);
  const children = [];
  const roots = [];
  {
    let entry = 0;
    let folder = -1;
    for (let i = 0; i < items.length;) {
      const item = items[i];
      if (typeof item === 'number') {
        ++folder;
        folderEntry[folder] = item;
        folderFirst[folder] = entry;
        children.push([]);
        if (item < 0) {
          folderParent[folder] = -1;
          roots.push(folder);
        } else {
          const parent = entryFolder[item];
          folderParent[folder] = parent;
          children[parent].push(folder);
          entryOpens[item] = folder;
        }
        ++i;
      } else {
        entryAt[entry] = i;
        entryFolder[entry] = folder;
        ++folderCount[folder];
        ++entry;
        i += 6;
      }
    }
  }
  const nameOf = (entry) => items[entryAt[entry]];
  const kindOf = (entry) => items[entryAt[entry] + 1];
  const sizeOf = (entry) => items[entryAt[entry] + 2];

  // Each folder's files, sub-folders and bytes, with all below it: children follow their
  // parents, so one pass from the end sums them.
  const files = new Float64Array(marks);
  const dirs = new Float64Array(marks);
  const bytes = new Float64Array(marks);
  for (let f = 0; f < marks; ++f) {
    for (let e = folderFirst[f], end = e + folderCount[f]; e < end; ++e) {
      const kind = kindOf(e);
      if (kind === 0) {
        ++dirs[f];
      } else if (kind === 1) {
        ++files[f];
        bytes[f] += sizeOf(e) || 0;
      }
    }
  }
  for (let f = marks - 1; f >= 0; --f) {
    const parent = folderParent[f];
    if (parent >= 0) {
      files[parent] += files[f];
      dirs[parent] += dirs[f];
      bytes[parent] += bytes[f];
    }
  }

  const folderName = (f) =>
    folderEntry[f] < 0 ? given[-1 - folderEntry[f]] : nameOf(folderEntry[f]);
  const folderPath = (f) => {
    const names = [];
    for (let at = f; at >= 0; at = folderParent[at]) names.push(folderName(at));
    names.reverse();
    let path = names[0];
    for (let i = 1; i < names.length; ++i) {
      path += (path.endsWith('/') ? '' : '/') + names[i];
    }
    return path;
  };

  // Numbers and sizes as the listing's locale writes them.
  const grouped = (digits) => {
    let out = '';
    for (let i = 0; i < digits.length; ++i) {
      if (i > 0 && (digits.length - i) % 3 === 0) out += meta.group;
      out += digits[i];
    }
    return out;
  };
  const twoDecimals = (hundredths) => {
    const text = String(hundredths).padStart(3, '0');
    return grouped(text.slice(0, -2)) + meta.decimal + text.slice(-2);
  };
  const sizeText = (size) => {
    if (size === null || size < 0) return '';
    if (size <= 1023) return size + ' Bytes';
    if (size <= 1048575) return grouped(String(Math.round(size / 1024))) + ' KB';
    if (size <= 1073741823) return twoDecimals(Math.round((size * 100) / 1048576)) + ' MB';
    return twoDecimals(Math.round((size * 100) / 1073741824)) + ' GB';
  };
  const plural = (n, one, many) => grouped(String(n)) + ' ' + (n === 1 ? one : many);
  const totalsText = (f) =>
    plural(files[f], 'file', 'files') + ', ' + plural(dirs[f], 'folder', 'folders') + ', ' +
    plural(bytes[f], 'byte', 'bytes') + ' (' + sizeText(bytes[f]) + ')';

  // A time: seconds from the first time in the listing's local time, then the fraction and the
  // offset's place (after ~) where there are any; true where it is the entry's time before.
  const timeText = (at, field) => {
    let value = items[at + field];
    while (value === true) value = items[at + --field];
    if (value === null) return '';
    let text = String(value);
    let offset = 0;
    let fraction = '';
    const tilde = text.indexOf('~');
    if (tilde >= 0) {
      offset = Number(text.slice(tilde + 1));
      text = text.slice(0, tilde);
    }
    const dot = text.indexOf('.');
    if (dot >= 0) {
      fraction = text.slice(dot);
      text = text.slice(0, dot);
    }
    const local = new Date((base + Number(text)) * 1000).toISOString();
    return local.slice(0, 19) + fraction + offsets[offset];
  };

  // The header: what was listed, when, by which version and with which options.
  {
    const names = given.join(', ');
    $('title').textContent = 'Catalogue of ' + names;
    document.title = 'Catalogue of ' + names;
    $('about').textContent =
      'Listed ' + meta.when + ' by Quillon ' + meta.version +
      (meta.options ? ' with ' + meta.options : ' with no options');
    const all = roots.reduce(
      (sum, f) => [sum[0] + files[f], sum[1] + dirs[f], sum[2] + bytes[f]], [0, 0, 0]);
    $('summary').textContent =
      (meta.totals ? 'Grand total: ' : 'In all: ') + plural(all[0], 'file', 'files') + ', ' +
      plural(all[1], 'folder', 'folders') + ', ' + plural(all[2], 'byte', 'bytes') + ' (' +
      sizeText(all[2]) + ')';
  }

  // The columns shown, after the options the listing was made with; all are in the data.
  const table = $('entries');
  for (const [key, label] of COLUMNS) {
    const box = make('input');
    box.type = 'checkbox';
    box.id = 'show-' + key;
    box.checked = meta.columns.includes(key);
    table.classList.toggle('hide-' + key, !box.checked);
    box.addEventListener('change', () => table.classList.toggle('hide-' + key, !box.checked));
    const caption = make('label', '', ' ' + label);
    caption.prepend(box);
    $('columns').append(caption);
  }
  {
    const head = $('headrow');
    const cell = (text, className) => {
      const th = make('th', className, text);
      th.scope = 'col';
      head.append(th);
    };
    cell('Name', 'c-name');
    cell('Kind', 'c-kind');
    cell('Bytes', 'num c-size');
    cell('Size', 'num c-size');
    cell('Created', 'c-time c-created');
    cell('Accessed', 'c-time c-accessed');
    cell('Modified', 'c-time c-modified');
  }

  // The folder tree, nested lists whose toggles disclose a folder's branches, made when it is
  // first opened.
  const treeItems = new Map();
  const treeItem = (f) => {
    const li = make('li');
    const node = make('div', 'node');
    const toggle = make('button', 'toggle', '\u25b8');
    toggle.type = 'button';
    toggle.setAttribute('aria-label', 'Sub-folders of ' + folderName(f));
    toggle.setAttribute('aria-expanded', 'false');
    toggle.disabled = children[f].length === 0;
    toggle.addEventListener('click', () =>
      expand(f, toggle.getAttribute('aria-expanded') !== 'true'));
    const name = make('button', 'fname', folderName(f));
    name.type = 'button';
    name.addEventListener('click', () => choose(f, -1));
    const total = make('span', 'ftotal', sizeText(bytes[f]));
    node.append(toggle, name, total);
    li.append(node);
    treeItems.set(f, li);
    return li;
  };
  const expand = (f, open) => {
    const li = treeItems.get(f);
    if (!li || children[f].length === 0) return;
    let branch = li.querySelector(':scope > ul');
    if (open && !branch) {
      branch = make('ul');
      for (const child of children[f]) branch.append(treeItem(child));
      li.append(branch);
    }
    if (branch) branch.hidden = !open;
    const toggle = li.querySelector(':scope > .node > .toggle');
    toggle.setAttribute('aria-expanded', String(open));
    toggle.textContent = open ? '\u25be' : '\u25b8';
  };
  for (const f of roots) $('tree').append(treeItem(f));

  // The chosen folder's entries, a page of rows at a time.
  let chosen = -1;
  let shownRows = 0;
  const addRows = (found) => {
    const rows = $('rows');
    const first = folderFirst[chosen] + shownRows;
    const end = Math.min(folderFirst[chosen] + folderCount[chosen], first + PAGE_ROWS);
    const fragment = document.createDocumentFragment();
    for (let e = first; e < end; ++e) {
      const at = entryAt[e];
      const tr = make('tr');
      const nameCell = make('td', 'c-name');
      if (entryOpens[e] >= 0) {
        const open = make('button', '', items[at]);
        open.type = 'button';
        const folder = entryOpens[e];
        open.addEventListener('click', () => choose(folder, -1));
        nameCell.append(open);
      } else {
        nameCell.textContent = items[at];
      }
      const size = items[at + 2];
      tr.append(
        nameCell,
        make('td', 'c-kind', KINDS[items[at + 1]]),
        make('td', 'num c-size', size === null ? '' : String(size)),
        make('td', 'num c-size', sizeText(size)),
        make('td', 'c-time c-created', timeText(at, 3)),
        make('td', 'c-time c-accessed', timeText(at, 4)),
        make('td', 'c-time c-modified', timeText(at, 5)));
      if (e === found) tr.className = 'found';
      fragment.append(tr);
    }
    rows.append(fragment);
    shownRows += end - first;
    $('more').hidden = shownRows >= folderCount[chosen];
  };
  const choose = (f, found) => {
    if (chosen >= 0 && treeItems.get(chosen)) {
      treeItems.get(chosen).classList.remove('chosen');
      treeItems.get(chosen).querySelector(':scope > .node > .fname').removeAttribute('aria-current');
    }
    chosen = f;
    const up = [];
    for (let at = folderParent[f]; at >= 0; at = folderParent[at]) up.push(at);
    for (const at of up.reverse()) expand(at, true);
    const li = treeItems.get(f);
    li.classList.add('chosen');
    const name = li.querySelector(':scope > .node > .fname');
    name.setAttribute('aria-current', 'true');
    name.scrollIntoView({ block: 'nearest' });
    $('foldername').textContent = folderName(f);
    // A directory given is named by its path already.
    $('folderpath').textContent = folderEntry[f] < 0 ? '' : folderPath(f);
    $('foldertotals').textContent = 'With all below: ' + totalsText(f);
    $('rows').replaceChildren();
    shownRows = 0;
    while (found >= 0 && shownRows <= found - folderFirst[f]) addRows(found);
    if (shownRows === 0) addRows(found);
    const row = $('rows').querySelector('tr.found');
    if (row) row.scrollIntoView({ block: 'center' });
  };
  $('more').addEventListener('click', () => addRows(-1));

  // The search over every name, as it is typed; the text goes into the address (#q=...).
  let folded = null;
  const search = (query) => {
    const started = performance.now();
    const list = $('hitlist');
    list.replaceChildren();
    if (!query) {
      $('hits').hidden = true;
      $('hitcount').textContent = '';
      document.body.dataset.searched = '';
      return;
    }
    if (!folded) {
      folded = new Array(count);
      for (let e = 0; e < count; ++e) folded[e] = nameOf(e).toLowerCase();
    }
    const needle = query.toLowerCase();
    const fragment = document.createDocumentFragment();
    let hits = 0;
    for (let e = 0; e < count; ++e) {
      const at = folded[e].indexOf(needle);
      if (at < 0) continue;
      if (++hits > SHOWN_HITS) continue;
      const li = make('li');
      const name = nameOf(e);
      const open = make('button');
      open.type = 'button';
      open.append(name.slice(0, at), make('mark', '', name.slice(at, at + needle.length)),
        name.slice(at + needle.length));
      const hit = e;
      open.addEventListener('click', () => choose(entryFolder[hit], hit));
      li.append(open, make('span', 'where', folderPath(entryFolder[e])));
      fragment.append(li);
    }
    list.append(fragment);
    $('hits').hidden = false;
    $('hitcount').textContent =
      hits === 0 ? 'No name found' : plural(hits, 'name found', 'names found');
    $('hitmore').textContent = hits > SHOWN_HITS ? 'The first ' + SHOWN_HITS + ' are shown.' : '';
    document.body.dataset.searched = query;
    document.body.dataset.searchMs = String(Math.round(performance.now() - started));
  };
  const queryOfAddress = () => {
    const hash = location.hash;
    if (!hash.startsWith('#q=')) return '';
    try {
      return decodeURIComponent(hash.slice(3));
    } catch (error) {
      return hash.slice(3);
    }
  };
  const input = $('search');
  input.addEventListener('input', () => {
    const query = input.value;
    search(query);
    const address = query ? '#q=' + encodeURIComponent(query) : ' ';
    try {
      history.replaceState(null, '', address === ' ' ? location.pathname : address);
    } catch (error) {
      location.hash = query ? address : '';
    }
  });
  window.addEventListener('hashchange', () => {
    const query = queryOfAddress();
    if (query !== input.value) {
      input.value = query;
      search(query);
    }
  });

  if (roots.length > 0) {
    expand(roots[0], true);
    choose(roots[0], -1);
  }
  const start = queryOfAddress();
  if (start) {
    input.value = start;
    search(start);
  }
  document.body.dataset.ready = String(Math.round(performance.now()));
})();
