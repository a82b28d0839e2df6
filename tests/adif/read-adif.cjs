// Prints the records of an ADI file as one JSON array, as an ADIF reader
// written apart from Quellmark reads them (field names in lower case).
// usage: node read-adif.cjs FILE
const { AdifParser } = require('adif-parser-ts');
const fs = require('fs');
const parsed = AdifParser.parseAdi(fs.readFileSync(process.argv[2], 'latin1'));
process.stdout.write(JSON.stringify({ header: parsed.header || {}, records: parsed.records || [] }) + '\n');
