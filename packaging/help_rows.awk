# The rows of `gemsort --help` as "FLAG<TAB>HELP" lines: "  --flag ARGS   help",
# or a flag too long for its column on a line of its own with its help
# indented on the next. The usage line is skipped.
NR == 1 { next }
/^  [^ ]/ {
  line = substr($0, 3)
  if (match(line, /  +/)) {
    print substr(line, 1, RSTART - 1) "\t" substr(line, RSTART + RLENGTH)
  } else {
    pending = line
  }
  next
}
pending != "" {
  sub(/^ +/, "")
  print pending "\t" $0
  pending = ""
}
