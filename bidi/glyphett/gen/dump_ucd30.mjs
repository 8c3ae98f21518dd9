// Prints one line per code point of the Basic Multilingual Plane that the
// version-3.0 character database lists:
//   code;category;bidi class;simple upper-case;simple lower-case;name
// (hexadecimal code points, empty where a mapping is absent).
// Usage: node dump_ucd30.mjs <folder of the @unicode/unicode-3.0.0 package>
import { pathToFileURL } from 'node:url';
import path from 'node:path';

const root = process.argv[2];
if (!root) {
  console.error('usage: node dump_ucd30.mjs <package folder>');
  process.exit(2);
}
const load = async (rel) =>
  (await import(pathToFileURL(path.join(root, rel)).href)).default;

const names = await load('Names/index.mjs');
const category = await load('General_Category/index.mjs');
const bidi = await load('Bidi_Class/index.mjs');
const upper = await load('Simple_Case_Mapping/Uppercase/code-points.mjs');
const lower = await load('Simple_Case_Mapping/Lowercase/code-points.mjs');

const hex = (v) => (v === undefined ? '' : v.toString(16).toUpperCase().padStart(4, '0'));
const lines = [];
for (let cp = 0; cp <= 0xffff; ++cp) {
  const gc = category.get(cp);
  if (gc === undefined || gc === 'Unassigned') continue;
  lines.push([hex(cp), gc, bidi.get(cp) ?? '', hex(upper.get(cp)), hex(lower.get(cp)),
              names.get(cp) ?? ''].join(';'));
}
process.stdout.write(lines.join('\n') + '\n');
