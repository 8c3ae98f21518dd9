-- A serial record whose caption-and-pattern field (853) the record editor's
-- preview works from (C0324 answers in the catalog family). Only adds.
INSERT OR IGNORE INTO catalog_record(doc, fields, block) VALUES
  (1061, 6, '0008FMT  LSE0030LDR  L00000nas a2200000 i 4500003024510L$$aQuarterly of Shelving0042260  L$$aLondon :$$bHarbour Press,$$c2020-0033650 0L$$aLibraries -- Periodicals0039853X0L$$81$$av.$$bno.$$uq$$vr$$icaption');
