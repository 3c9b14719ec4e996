#!/usr/bin/env bash
# usage: readers.sh <pwsh> <cmake>
# The readers that two languages each have give the same answers: Markdown's
# fenced blocks in bash (.ci/common.sh) and PowerShell (.ci/common.psm1), its
# links in bash and CMake (cmake/Markdown.cmake); and the copy of the
# project that the bash cases and the CMake scripts make (copy_source).
# shellcheck source=../harness/t.sh disable=SC2016 # $ in single quotes is PowerShell's and CMake's
source "$(dirname -- "$0")/../harness/t.sh"
# shellcheck source=../../.ci/common.sh
source "$source_dir/.ci/common.sh"
pwsh=$1 cmake=$2
pages=("$source_dir/README.md" "$source_dir/docs/install.md" "$source_dir/tests/fixtures/markdown.md")

# queries: a line "<file>|<language>|<n>|<heading>" for every block of every
# page, in each section and in none, and one past the last of each.
queries() {
    local page language heading n
    for page in "${pages[@]}"; do
        sed -n 's/^```\([a-z]\{1,\}\)$/\1/p' "$page" | sort -u | while read -r language; do
            { echo && sed -n 's/^## //p' "$page"; } | while IFS= read -r heading; do
                for ((n = 1; n <= $(markdown_block_count "$page" "$language") + 1; n++)); do
                    echo "$page|$language|$n|$heading"
                done
            done
        done
    done
}

# blocks_in_bash, blocks_in_pwsh <module>: each query, then the block it reads.
blocks_in_bash() {
    while IFS='|' read -r page language n heading; do
        echo "== $language $n [$heading] in $page"
        if [[ -n $heading ]]; then markdown_block "$page" "$language" "$n" "$heading"; else markdown_block "$page" "$language" "$n"; fi
    done < queries
}
blocks_in_pwsh() {
    MODULE=$1 "$pwsh" -NoLogo -NoProfile -NonInteractive -Command '
        $ErrorActionPreference = "Stop"
        Import-Module $env:MODULE
        foreach ($query in Get-Content -LiteralPath queries) {
            $page, $language, $n, $heading = $query.Split("|")
            "== $language $n [$heading] in $page"
            $block = Get-MarkdownBlock $page $language $n $heading
            if ($block) { [Console]::Out.Write($block) }
        }'
}

# links_in_cmake <file> [<module>]: the targets that cmake/Markdown.cmake reads, a line each.
links_in_cmake() {
    printf '%s\n' 'include(${MODULE})' 'file(READ "${PAGE}" text)' 'markdown_links(targets "${text}")' \
        'foreach(target IN LISTS targets)' '    message(NOTICE "${target}")' 'endforeach()' > links.cmake
    "$cmake" -D "PAGE=$1" -D "MODULE=${2:-$source_dir/cmake/Markdown.cmake}" -P links.cmake
}

check "bash and PowerShell read the same fenced blocks from the README, docs/install.md and a page of hard cases" <<'CASE'
queries > queries
(($(wc -l < queries) > 40)) || { echo "too few queries to compare:" && cat queries && false; }
blocks_in_bash > bash.out
blocks_in_pwsh "$source_dir/.ci/common.psm1" > pwsh.out
same_file bash.out pwsh.out "PowerShell's blocks" "bash's blocks (.ci/common.sh)"
CASE

check "PowerShell's reader takes a relative path from PowerShell's folder, not the process's" <<'CASE'
markdown_block "$source_dir/docs/install.md" powershell 1 Windows > bash.out
MODULE=$source_dir/.ci/common.psm1 DOCS=$source_dir/docs "$pwsh" -NoLogo -NoProfile -NonInteractive -Command 'Import-Module $env:MODULE; Set-Location -LiteralPath $env:DOCS; [Console]::Out.Write((Get-MarkdownBlock install.md powershell 1 Windows))' > pwsh.out
same_file bash.out pwsh.out "PowerShell's block" "bash's block (.ci/common.sh)"
CASE

check "refused: a PowerShell reader that takes a section by its heading's beginning" <<'CASE'
queries > queries
blocks_in_bash > bash.out
sed 's/\$section = \$line -ceq "## \$Heading"/$section = $line.StartsWith("## $Heading")/' "$source_dir/.ci/common.psm1" > faulty.psm1
! cmp -s faulty.psm1 "$source_dir/.ci/common.psm1"
blocks_in_pwsh "$PWD/faulty.psm1" > pwsh.out
refuses "PowerShell's blocks differs" same_file bash.out pwsh.out "PowerShell's blocks" "bash's blocks (.ci/common.sh)"
CASE

check "bash and CMake read the same link targets from the README, docs/install.md and a page of hard cases" <<'CASE'
for page in "${pages[@]}"; do echo "== $page" && markdown_links "$page"; done > bash.out
for page in "${pages[@]}"; do echo "== $page" && links_in_cmake "$page" 2>&1; done > cmake.out
same_file bash.out cmake.out "CMake's links" "bash's links (.ci/common.sh)"
grep -qx 'docs/a.md' bash.out && grep -qx 'docs/b.svg' bash.out
CASE

check "refused: a CMake reader that keeps a link's title" <<'CASE'
for page in "${pages[@]}"; do echo "== $page" && markdown_links "$page"; done > bash.out
sed 's/\[^) #\]\*/[^)#]*/' "$source_dir/cmake/Markdown.cmake" > Markdown.cmake
! cmp -s Markdown.cmake "$source_dir/cmake/Markdown.cmake"
for page in "${pages[@]}"; do echo "== $page" && links_in_cmake "$page" "$PWD/Markdown.cmake" 2>&1; done > cmake.out
refuses "CMake's links differs" same_file bash.out cmake.out "CMake's links" "bash's links (.ci/common.sh)"
CASE

check "bash and CMake copy the same files of the project, and nothing beside them" <<'CASE'
mkdir into && copy_source bash-copy
printf '%s\n' 'include(${HARNESS}/scripted_build.cmake)' 'copy_source(${SOURCE} ${TO})' > copy.cmake
"$cmake" -D "HARNESS=$source_dir/tests/harness" -D "SOURCE=$source_dir" -D "TO=$PWD/into/cmake-copy" -P copy.cmake
(cd bash-copy && find . | sort) > bash.list
(cd into/cmake-copy && find . | sort) > cmake.list
same_file bash.list cmake.list "the files of CMake's copy" "those of bash's copy (t.sh)"
ls into > beside && echo cmake-copy > expected && same_file expected beside "what CMake's copy put beside itself" "its own folder alone"
CASE

finish
