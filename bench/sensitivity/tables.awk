# Turns the trial lines "VARIANT TAG SEED CORRECT FALSE CER SLOTS LINE_WRONG WRONG_COPIES"
# of run.sh into summary.md and the CSV files of the plot (curves.csv,
# messages.csv, pings.csv). Variables: out (directory), noiseHours (hours of
# pure noise simulated), expectTexts (the ';'-separated "CALLS:TEXT" list of
# the expect-texts part), otherTexts and otherList (how many other stations'
# texts the expect part sends, and they ';'-separated).
function frac(c, r) { return r > 0 ? c / r : 0 }
# SNR where the fraction of condition `cond` for variant `v` first reaches 0.5,
# linearly interpolated; the fractions are num[v, cond, snr] / den[v, cond, snr].
function half(v, cond,    s, prev, f, fp, found) {
  prev = ""
  for (s = -30; s <= 30; s++) {
    if (!((v, cond, s) in den)) continue
    f = frac(num[v, cond, s], den[v, cond, s])
    if (f >= 0.5) {
      if (prev == "") return sprintf("<= %+d", s)
      fp = frac(num[v, cond, prev], den[v, cond, prev])
      return sprintf("%+.1f", prev + (0.5 - fp) / (f - fp) * (s - prev))
    }
    prev = s
  }
  return "not reached"
}
# The same over SNRs in 0.5 dB steps.
function halfFine(v, cond,    i, s, prev, f, fp) {
  prev = ""
  for (i = -60; i <= 60; i++) {
    s = i / 2
    if (!((v, cond, s) in den)) continue
    f = frac(num[v, cond, s], den[v, cond, s])
    if (f >= 0.5) {
      if (prev == "") return sprintf("<= %+.1f", s)
      fp = frac(num[v, cond, prev], den[v, cond, prev])
      return sprintf("%+.2f", prev + (0.5 - fp) / (f - fp) * (s - prev))
    }
    prev = s
  }
  return "not reached"
}
function point(v, cond, s, n, d) { num[v, cond, s] += n; den[v, cond, s] += d; seen[cond] = 1; variant[v] = 1 }
{ v = $1; split($2, f, ":"); correct = $4; wrong = $5; slots = $7; lineWrong = $8 }
f[1] == "ref" && correct > ref80 { ref80 = correct }
f[1] == "ref4" && correct > ref4 { ref4 = correct }
f[1] == "refx" && correct > refx { refx = correct }
f[1] ~ /^tr[0-9]+$/ && correct > refT[substr(f[1], 3)] { refT[substr(f[1], 3)] = correct }
{ row[NR] = $0 }
END {
  for (i = 1; i <= NR; i++) {
    $0 = row[i]
    v = $1; split($2, f, ":"); correct = $4; wrong = $5; cer = $6; slots = $7; lineWrong = $8; wrongCopies = $9
    c = f[1]; s = f[2]
    if (c == "cont" || c == "f1" || c == "f5" || c == "tp1" || c == "tp5" || c == "hz100" || c == "ppm500") {
      point(v, c, s, correct, ref80)
      if (c == "cont") {
        cerSum[v, s] += cer; cerN[v, s]++
        if (s >= -10 && s <= 20) { good[v] += correct; bad[v] += wrong }
        lines[v]++; wrongLines[v] += lineWrong
      }
    } else if (c == "msg" || c == "m1" || c == "m5" || c == "tm1" || c == "tm5") {
      point(v, c, s, slots == 4 ? 1 : 0, 1)
      if (c == "msg") { lines[v]++; wrongLines[v] += lineWrong }
    } else if (c == "ping" || c == "pingf1" || c == "pings") {
      key = c ":" f[2] ":" f[3]; pingN[v, key]++; pingOk[v, key] += (correct > 0); pingKey[key] = 1
      pingLines[v]++; pingWrongLines[v] += lineWrong
    } else if (c == "start") {
      startN[v]++; startLost[v] += (correct == 0)
    } else if (c == "noise") {
      noiseFrames[v] += correct + wrong
    } else if (c ~ /^off-?[0-9]+$/ || c == "quiet" || c == "carrier" || c == "clicks") {
      point(v, c, s, correct, ref80)
      sweepGood[v, c] += correct; sweepBad[v, c] += wrong
    } else if (c == "noisetol" || c == "noisei") {
      noiseBy[v, c] += correct + wrong; noiseSeen[c] = 1
    } else if (c == "xs" || c == "xf") {
      point(v, c, s, correct, refx)
      xGood[v] += correct; xBad[v] += wrong; xCopyBad[v] += wrongCopies
    } else if (c ~ /^t[sf][0-9]+$/) {
      # Every text's own calls name the variant: one column with --expect.
      t = substr(c, 3); vt = v ~ /^enhanced-expect/ ? "enhanced-expect" : v
      point(vt, c, s, correct, refT[t])
      tGood[vt, t] += correct; tBad[vt, t] += wrong; tCopyBad[vt, t] += wrongCopies; tAny = 1
    } else if (c ~ /^xo[0-9]*$/) {
      t = substr(c, 3); xoTextBad[t] += (v == "enhanced-expect") ? wrongCopies : 0; xoTextAny[t] = 1
      xoGood[v] += correct; xoBad[v] += wrong; xoN[v]++; xoCopyBad[v] += wrongCopies
    } else if (c == "xn") {
      xnFrames[v] += correct + wrong; xnAny = 1; xnCopies[v] += wrongCopies
    } else if (c == "csA" || c == "csB") {
      csN[v, s]++; csLines[v, s] += lineWrong; csGood[v, s] += correct; csBad[v, s] += wrong; csSnr[s] = 1; csAny = 1
    }
  }
  nv = split("standard enhanced enhanced-without-coherent enhanced-without-long-reach enhanced-without-choice enhanced-without-rivals enhanced-without-repeats enhanced-without-retrack enhanced-without-combining enhanced-without-frequency", order, " ")
  md = out "/summary.md"
  print "## Both receivers\n" > md
  print "| measure | standard | enhanced |" > md
  print "|---|---:|---:|" > md
  printf "| single frame validated, 50 %% point (continuous, static) | %s dB | %s dB |\n", half("standard", "cont"), half("enhanced", "cont") > md
  printf "| each of the message's 4 frames right at least once in 20 s, 50 %% point | %s dB | %s dB |\n", half("standard", "msg"), half("enhanced", "msg") > md
  printf "| single frame, 50 %% point, 1 Hz fading | %s dB | %s dB |\n", half("standard", "f1"), half("enhanced", "f1") > md
  printf "| single frame, 50 %% point, 5 Hz fading | %s dB | %s dB |\n", half("standard", "f5"), half("enhanced", "f5") > md
  printf "| message, 50 %% point, 1 Hz fading | %s dB | %s dB |\n", half("standard", "m1"), half("enhanced", "m1") > md
  printf "| message, 50 %% point, 5 Hz fading | %s dB | %s dB |\n", half("standard", "m5"), half("enhanced", "m5") > md
  if ("tp1" in seen) {
    printf "| single frame, 50 %% point, two paths 2 ms apart, 1 Hz fading | %s dB | %s dB |\n", half("standard", "tp1"), half("enhanced", "tp1") > md
    printf "| single frame, 50 %% point, two paths 2 ms apart, 5 Hz fading | %s dB | %s dB |\n", half("standard", "tp5"), half("enhanced", "tp5") > md
    printf "| message, 50 %% point, two paths 2 ms apart, 1 Hz fading | %s dB | %s dB |\n", half("standard", "tm1"), half("enhanced", "tm1") > md
    printf "| message, 50 %% point, two paths 2 ms apart, 5 Hz fading | %s dB | %s dB |\n", half("standard", "tm5"), half("enhanced", "tm5") > md
  }
  printf "| single frame, 50 %% point, 100 Hz offset | %s dB | %s dB |\n", half("standard", "hz100"), half("enhanced", "hz100") > md
  printf "| single frame, 50 %% point, clock +500 ppm | %s dB | %s dB |\n", half("standard", "ppm500"), half("enhanced", "ppm500") > md
  printf "| noise-free transmissions delivering nothing (random start) | %d in %d | %d in %d |\n", startLost["standard"], startN["standard"], startLost["enhanced"], startN["enhanced"] > md
  printf "| single ping 500 ms at +10 dB delivering a right frame | %.0f %% | %.0f %% |\n", 100 * frac(pingOk["standard", "ping:10:0.5"], pingN["standard", "ping:10:0.5"]), 100 * frac(pingOk["enhanced", "ping:10:0.5"], pingN["enhanced", "ping:10:0.5"]) > md
  printf "| single ping 200 ms at +20 dB | %.0f %% | %.0f %% |\n", 100 * frac(pingOk["standard", "ping:20:0.2"], pingN["standard", "ping:20:0.2"]), 100 * frac(pingOk["enhanced", "ping:20:0.2"], pingN["enhanced", "ping:20:0.2"]) > md
  printf "| single ping 500 ms at +10 dB, 1 Hz fading | %.0f %% | %.0f %% |\n", 100 * frac(pingOk["standard", "pingf1:10:0.5"], pingN["standard", "pingf1:10:0.5"]), 100 * frac(pingOk["enhanced", "pingf1:10:0.5"], pingN["enhanced", "pingf1:10:0.5"]) > md
  if ("pings:20:0.2" in pingKey) {
    printf "| single ping 500 ms at +10 dB, message text | %.0f %% | %.0f %% |\n", 100 * frac(pingOk["standard", "pings:10:0.5"], pingN["standard", "pings:10:0.5"]), 100 * frac(pingOk["enhanced", "pings:10:0.5"], pingN["enhanced", "pings:10:0.5"]) > md
    printf "| single ping 200 ms at +20 dB, message text | %.0f %% | %.0f %% |\n", 100 * frac(pingOk["standard", "pings:20:0.2"], pingN["standard", "pings:20:0.2"]), 100 * frac(pingOk["enhanced", "pings:20:0.2"], pingN["enhanced", "pings:20:0.2"]) > md
  }
  printf "| single pings ending with a wrong payload in the message line | %d in %d | %d in %d |\n", pingWrongLines["standard"], pingLines["standard"], pingWrongLines["enhanced"], pingLines["enhanced"] > md
  printf "| false frames in %g h of pure noise | %d | %d |\n", noiseHours, noiseFrames["standard"], noiseFrames["enhanced"] > md
  printf "| wrong payloads among validated frames, -10 to +20 dB | %.2f %% (%d of %d) | %.2f %% (%d of %d) |\n", 100 * frac(bad["standard"], good["standard"] + bad["standard"]), bad["standard"], good["standard"] + bad["standard"], 100 * frac(bad["enhanced"], good["enhanced"] + bad["enhanced"]), bad["enhanced"], good["enhanced"] + bad["enhanced"] > md
  printf "| trials ending with a wrong payload in the message line | %d in %d | %d in %d |\n", wrongLines["standard"], lines["standard"], wrongLines["enhanced"], lines["enhanced"] > md

  if (xnAny || ("enhanced-expect", "xs", -8) in den) {
    print "\n## Expected messages (--expect PA3ABC,G4XYZ,JO22; the other station sends \"PA3ABC G4XYZ 26 26\")\n" > md
    print "| measure | enhanced | enhanced, --expect |" > md
    print "|---|---:|---:|" > md
    printf "| the other station's frames, 50 %% point per frame, static | %s dB | %s dB |\n", half("enhanced", "xs"), half("enhanced-expect", "xs") > md
    printf "| the same, 1 Hz fading | %s dB | %s dB |\n", half("enhanced", "xf"), half("enhanced-expect", "xf") > md
    printf "| wrong payloads among those frames | %d of %d | %d of %d |\n", xBad["enhanced"], xGood["enhanced"] + xBad["enhanced"], xBad["enhanced-expect"], xGood["enhanced-expect"] + xBad["enhanced-expect"] > md
    printf "| wrong copies of expected messages among them | | %d |\n", xCopyBad["enhanced-expect"] > md
    printf "| other stations (%d texts, -10 to +10 dB, %d trials): wrong payloads | %d of %d | %d of %d |\n", otherTexts, xoN["enhanced"], xoBad["enhanced"], xoGood["enhanced"] + xoBad["enhanced"], xoBad["enhanced-expect"], xoGood["enhanced-expect"] + xoBad["enhanced-expect"] > md
    printf "| the same: wrong copies of expected messages | | %d |\n", xoCopyBad["enhanced-expect"] > md
    no = split(otherList, otherText, ";")
    for (k = 1; k <= no; k++)
      if ((k - 1) in xoTextAny) printf "| wrong copies from \"%s\" | | %d |\n", otherText[k], xoTextBad[k - 1] > md
    printf "| frames from pure noise (copies among them) | %d | %d (%d) |\n", xnFrames["enhanced"], xnFrames["enhanced-expect"], xnCopies["enhanced-expect"] > md
    print "\n| SNR (dB) | static | static, --expect | 1 Hz | 1 Hz, --expect |" > md
    print "|---:|---:|---:|---:|---:|" > md
    for (s = -12; s <= 4; s++) {
      if (!(("enhanced", "xs", s) in den) && !(("enhanced", "xf", s) in den)) continue
      mdl = sprintf("| %+d", s)
      split("xs xs xf xf", cs, " ")
      split("enhanced enhanced-expect enhanced enhanced-expect", vs, " ")
      for (j = 1; j <= 4; j++) {
        if ((vs[j], cs[j], s) in den) { x = sprintf("%.3f", frac(num[vs[j], cs[j], s], den[vs[j], cs[j], s])) } else { x = "" }
        mdl = mdl " | " x
      }
      print mdl " |" > md
    }
  }
  if (tAny) {
    nt = split(expectTexts, texts, ";")
    print "\n## Other texts with --expect (each with its own calls; 50 % point per frame)\n" > md
    print "| calls given | the other station sends | static | static, --expect | 1 Hz | 1 Hz, --expect | wrong payloads, --expect (copies) |" > md
    print "|---|---|---:|---:|---:|---:|---:|" > md
    for (k = 1; k <= nt; k++) {
      t = k - 1; colon = index(texts[k], ":")
      printf "| %s | \"%s\" | %s dB | %s dB | %s dB | %s dB | %d of %d (%d) |\n", substr(texts[k], 1, colon - 1), substr(texts[k], colon + 1), half("enhanced", "ts" t), half("enhanced-expect", "ts" t), half("enhanced", "tf" t), half("enhanced-expect", "tf" t), tBad["enhanced-expect", t], tGood["enhanced-expect", t] + tBad["enhanced-expect", t], tCopyBad["enhanced-expect", t] > md
    }
  }
  if (csAny) {
    print "\n## Callsign texts: trials ending with a wrong slot, wrong payloads among validated frames\n" > md
    print "| SNR (dB) | trials | standard, wrong slot | enhanced, wrong slot | standard, wrong payloads | enhanced, wrong payloads |" > md
    print "|---:|---:|---:|---:|---:|---:|" > md
    ns = 0
    for (s in csSnr) sorted[++ns] = s + 0
    for (i = 2; i <= ns; i++) for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) { t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
    for (i = 1; i <= ns; i++) {
      s = sorted[i]
      printf "| %+.1f | %d | %d | %d | %.3f %% (%d of %d) | %.3f %% (%d of %d) |\n", s, csN["enhanced", s], csLines["standard", s], csLines["enhanced", s], 100 * frac(csBad["standard", s], csGood["standard", s] + csBad["standard", s]), csBad["standard", s], csGood["standard", s] + csBad["standard", s], 100 * frac(csBad["enhanced", s], csGood["enhanced", s] + csBad["enhanced", s]), csBad["enhanced", s], csGood["enhanced", s] + csBad["enhanced", s] > md
    }
  }

  if (("enhanced-tolerance-400", "off300", 0) in den) {
    print "\n## Frequency search: single frame, 50 % point (0.5 dB steps)\n" > md
    print "| offset | standard | enhanced, tolerance 200 (default) | enhanced, tolerance 400 | wrong payloads, tolerance 400 |" > md
    print "|---:|---:|---:|---:|---:|" > md
    n = split("0 150 300 400 -300", hzs, " ")
    for (k = 1; k <= n; k++) {
      c = "off" hzs[k]
      if (!(("standard", c, 0) in den)) continue
      printf "| %+d Hz | %s dB | %s dB | %s dB | %d of %d |\n", hzs[k], halfFine("standard", c), halfFine("enhanced", c), halfFine("enhanced-tolerance-400", c), sweepBad["enhanced-tolerance-400", c], sweepGood["enhanced-tolerance-400", c] + sweepBad["enhanced-tolerance-400", c] > md
    }
  }
  if ("noisetol" in noiseSeen) {
    printf "\nFalse frames in %g h of pure noise, by tolerance: 50 Hz %d, 100 Hz %d, 200 Hz %d, 400 Hz %d.\n", noiseHours, noiseBy["enhanced-tolerance-50", "noisetol"], noiseBy["enhanced-tolerance-100", "noisetol"], noiseBy["enhanced-tolerance-200", "noisetol"], noiseBy["enhanced-tolerance-400", "noisetol"] > md
  }
  if (("enhanced", "carrier", 0) in den) {
    print "\n## Interference: single frame, 50 % point (0.5 dB steps)\n" > md
    print "| channel | standard | enhanced | enhanced without interference suppression | wrong payloads, enhanced |" > md
    print "|---|---:|---:|---:|---:|" > md
    n = split("quiet carrier clicks", conds, " ")
    split("no interference|carrier 10 dB above the signal at 1000 Hz|clicks 20 dB above the signal, 1 a second", names, "|")
    for (k = 1; k <= n; k++) {
      c = conds[k]
      printf "| %s | %s dB | %s dB | %s dB | %d of %d |\n", names[k], halfFine("standard", c), halfFine("enhanced", c), halfFine("enhanced-without-interference", c), sweepBad["enhanced", c], sweepGood["enhanced", c] + sweepBad["enhanced", c] > md
    }
    if ("noisei" in noiseSeen)
      printf "\nFalse frames in %g h of pure noise with a carrier (0 dB over the noise in 2500 Hz) and clicks (+10 dB, 1 a second): standard %d, enhanced %d, enhanced without suppression %d.\n", noiseHours, noiseBy["standard", "noisei"], noiseBy["enhanced", "noisei"], noiseBy["enhanced-without-interference", "noisei"] > md
  }

  print "\n## Each technique left out of the enhanced receiver (same files)\n" > md
  print "| variant | single frame, 50 % point | message, 50 % point | 100 Hz offset, 50 % point | noise-free starts delivering nothing |" > md
  print "|---|---:|---:|---:|---:|" > md
  for (k = 2; k <= nv; k++) {
    w = order[k]
    printf "| %s | %s | %s | %s | %s |\n", w, ((w, "cont", 0) in den) ? half(w, "cont") " dB" : "-", ((w, "msg", -10) in den) ? half(w, "msg") " dB" : "-", ((w, "hz100", 0) in den) ? half(w, "hz100") " dB" : "-", (w in startN) ? startLost[w] " in " startN[w] : "-" > md
  }

  csv = out "/curves.csv"
  print "snr_db,standard,enhanced,standard_1hz,enhanced_1hz,standard_5hz,enhanced_5hz" > csv
  print "\n## Frames validated (continuous signal)\n" > md
  print "| SNR (dB) | standard | enhanced | standard, 1 Hz | enhanced, 1 Hz | standard, 5 Hz | enhanced, 5 Hz | CER standard | CER enhanced |" > md
  print "|---:|---:|---:|---:|---:|---:|---:|---:|---:|" > md
  for (s = -10; s <= 20; s++) {
    if (!(("standard", "cont", s) in den) && !(("standard", "f1", s) in den)) continue
    line = s
    mdl = sprintf("| %+d", s)
    split("cont cont f1 f1 f5 f5", cs, " ")
    split("standard enhanced standard enhanced standard enhanced", vs, " ")
    for (j = 1; j <= 6; j++) {
      if ((vs[j], cs[j], s) in den) { x = sprintf("%.3f", frac(num[vs[j], cs[j], s], den[vs[j], cs[j], s])) } else { x = "" }
      line = line "," x; mdl = mdl " | " x
    }
    mdl = mdl sprintf(" | %s | %s |", cerN["standard", s] ? sprintf("%.3f", cerSum["standard", s] / cerN["standard", s]) : "", cerN["enhanced", s] ? sprintf("%.3f", cerSum["enhanced", s] / cerN["enhanced", s]) : "")
    print line > csv
    print mdl > md
  }
  csv = out "/messages.csv"
  print "snr_db,standard,enhanced,standard_1hz,enhanced_1hz,standard_5hz,enhanced_5hz" > csv
  print "\n## Whole message (all four frames right at least once in 20 s)\n" > md
  print "| SNR (dB) | standard | enhanced | standard, 1 Hz | enhanced, 1 Hz | standard, 5 Hz | enhanced, 5 Hz |" > md
  print "|---:|---:|---:|---:|---:|---:|---:|" > md
  for (s = -20; s <= 8; s++) {
    if (!(("standard", "msg", s) in den) && !(("standard", "m1", s) in den)) continue
    line = s; mdl = sprintf("| %+d", s)
    split("msg msg m1 m1 m5 m5", cs, " ")
    split("standard enhanced standard enhanced standard enhanced", vs, " ")
    for (j = 1; j <= 6; j++) {
      if ((vs[j], cs[j], s) in den) { x = sprintf("%.2f", frac(num[vs[j], cs[j], s], den[vs[j], cs[j], s])) } else { x = "" }
      line = line "," x; mdl = mdl " | " x
    }
    print line > csv
    print mdl " |" > md
  }
  if ("tp1" in seen) {
    print "\n## Two fading paths 2 ms apart: frames validated (continuous) and whole message\n" > md
    print "| SNR (dB) | frames standard, 1 Hz | enhanced, 1 Hz | standard, 5 Hz | enhanced, 5 Hz | message standard, 1 Hz | enhanced, 1 Hz | standard, 5 Hz | enhanced, 5 Hz |" > md
    print "|---:|---:|---:|---:|---:|---:|---:|---:|---:|" > md
    for (s = -20; s <= 20; s++) {
      split("tp1 tp1 tp5 tp5 tm1 tm1 tm5 tm5", cs, " ")
      split("standard enhanced standard enhanced standard enhanced standard enhanced", vs, " ")
      mdl = sprintf("| %+d", s); any = 0
      for (j = 1; j <= 8; j++) {
        if ((vs[j], cs[j], s) in den) { x = sprintf("%.3f", frac(num[vs[j], cs[j], s], den[vs[j], cs[j], s])); any = 1 } else { x = "" }
        mdl = mdl " | " x
      }
      if (any) print mdl " |" > md
    }
  }
  csv = out "/pings.csv"
  print "length_s,standard_0db,enhanced_0db,standard_10db,enhanced_10db,standard_20db,enhanced_20db" > csv
  print "\n## Single pings: at least one right frame\n" > md
  print "| length (s) | standard 0 dB | enhanced 0 dB | standard +10 dB | enhanced +10 dB | standard +20 dB | enhanced +20 dB |" > md
  print "|---:|---:|---:|---:|---:|---:|---:|" > md
  n = split("0.1 0.2 0.3 0.5 1", lengths, " ")
  for (k = 1; k <= n; k++) {
    L = lengths[k]; line = L; mdl = "| " L
    split("0 0 10 10 20 20", ps, " ")
    split("standard enhanced standard enhanced standard enhanced", vs, " ")
    for (j = 1; j <= 6; j++) {
      key = "ping:" ps[j] ":" L
      x = sprintf("%.2f", frac(pingOk[vs[j], key], pingN[vs[j], key]))
      line = line "," x; mdl = mdl " | " x
    }
    print line > csv
    print mdl " |" > md
  }
}
