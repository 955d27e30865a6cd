"""The recipes of the README's "Many runs, many machines" section, as they stand.

The tests run these texts, so the README shows what was run. A recipe is an
indented block (four spaces) found by its first line and a word it holds.
"""

import re

from daemons import Failed


def indented_blocks(readme_path):
    """Every block of lines indented by four spaces, without the indent."""
    with open(readme_path, encoding="utf-8") as f:
        text = f.read()
    blocks = []
    for match in re.finditer(r"(?:^    .*\n|^\n)+", text, re.MULTILINE):
        lines = [line[4:] for line in match.group(0).split("\n")]
        block = "\n".join(lines).strip("\n")
        if block:
            blocks.append(block + "\n")
    return blocks


def recipe(readme_path, first_line_start, holding):
    """The one block whose first line starts with first_line_start and that
    holds the text holding; fails when there is none or more than one."""
    found = [b for b in indented_blocks(readme_path) if b.startswith(first_line_start) and holding in b]
    if len(found) != 1:
        raise Failed(f"{readme_path} holds {len(found)} blocks starting with {first_line_start!r} "
                         f"and holding {holding!r}, not one")
    return found[0]


def job_script(readme_path, holding):
    """A Slurm job script of the README (`#!/bin/bash` ...) holding the text."""
    return recipe(readme_path, "#!/bin/bash\n#SBATCH", holding)


def sweep_command(readme_path, holding):
    """A sweep command line of the README (`seq 1 100 | parallel ...`, lines
    joined at their trailing backslashes) holding the text."""
    return recipe(readme_path, "seq 1 100 | parallel", holding).replace("\\\n", " ").strip()
