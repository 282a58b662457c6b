#!/bin/sh
# The README's table of command-line flags is the one --help prints: one row
# per flag, in the order of --help, with its help text word for word. Fails,
# showing both, when either drifts from the other.
set -eu
game=$1
readme=$2

# --help's rows as table rows (packaging/help_rows.awk reads them, as the
# manual page does).
rows=$(dirname "$0")/../../packaging/help_rows.awk
from_help=$("$game" --help | awk -f "$rows" | awk -F '\t' '{
  gsub(/\|/, "\\|")
  printf "| `%s` | %s |\n", $1, $2
}')

# The README's rows of the table under "## Command-line flags".
from_readme=$(awk '
  /^## / { inside = ($0 == "## Command-line flags") ; next }
  inside && /^\| `/ { print }
' "$readme")

if [ -z "$from_readme" ]; then
  echo "no table of flags under \"## Command-line flags\" in $readme"
  exit 1
fi
if [ "$from_help" != "$from_readme" ]; then
  echo "README.md and --help disagree; --help gives these rows:"
  echo "$from_help"
  echo "README.md holds these:"
  echo "$from_readme"
  exit 1
fi
echo "README flags match --help"
