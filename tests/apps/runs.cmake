# End-to-end runs of zelkora-run from the source folder: the sample form walked by its
# script, and runs that must fail, each compared with everything it prints and the exit
# status it ends with. The C locale keeps the number and date texts the same everywhere.
function(zel_run_test name status expected)
  add_test(NAME zelkora_run.${name}
           COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:zelkora-run>
                   -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSTATUS=${status}
                   -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/apps/runs/${expected}
                   "-DARGS=${ARGN}" -P ${CMAKE_CURRENT_SOURCE_DIR}/apps/check-run.cmake)
  set_tests_properties(zelkora_run.${name} PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8")
endfunction()

set(sample --headless examples/sample.dfm --script)
zel_run_test(sample 0 sample.out ${sample} examples/sample.txt)
zel_run_test(typed-text 0 typed-text.out ${sample} tests/apps/runs/typed-text.txt)

# Status 1: an expect failed; 2: the script is wrong; 3: the form cannot be run.
zel_run_test(expect-fails 1 expect-fails.out ${sample} tests/apps/runs/expect-fails.txt)
foreach(script unknown-command unknown-component read-only bad-value screenshot-headless)
  zel_run_test(${script} 2 ${script}.out ${sample} tests/apps/runs/${script}.txt)
endforeach()
foreach(form unknown-property bad-mask truncated unknown-class not-a-form missing)
  zel_run_test(${form} 3 ${form}.out --headless tests/apps/runs/${form}.dfm)
endforeach()
# A form of an application's own class: read as a form of that name, its handlers kept unbound.
zel_run_test(host-form 0 host-form.out --headless tests/apps/runs/host-form.dfm --script
             tests/apps/runs/host-form.txt)
# A form of our own in the shape applications store (examples/forms), walked by its script.
zel_run_test(payment 0 payment.out --headless examples/forms/payment.dfm --script
             examples/forms/payment.txt)
# Menus by shortcut, by Alt+letter and the arrows, by path, and a pop-up menu by Shift+F10.
zel_run_test(menus 0 menus.out --headless examples/forms/menus.dfm --script
             examples/forms/menus.txt)
# The list controls: combo boxes by typing and by their dropped list, a memo, a list box
# with Shift, a radio group with an arrow.
zel_run_test(lists 0 lists.out --headless examples/forms/lists.dfm --script
             examples/forms/lists.txt)
# F10 alone and the menu bar.
zel_run_test(f10 0 f10.out --headless examples/forms/menus.dfm --script tests/apps/runs/f10.txt)
# A double click on a list box's item.
zel_run_test(dblclick 0 dblclick.out --headless examples/forms/lists.dfm --script
             tests/apps/runs/dblclick.txt)
# An order taken on the data controls, with our own amount and date edits, a navigator, a
# toolbar of glyphs and a picture, the tab order, and the menus' shortcuts over the edits.
zel_run_test(order 0 order.out --headless examples/forms/order.dfm --db sqlite::memory:
             --script examples/forms/order.txt)
# A settings window of every standard control: the tab order through a page control's page,
# Ctrl+Tab to the next, check boxes, radio buttons by the arrows, a list box's pop-up menu by
# its shortcut, a memo that takes Tab, the bitmap buttons' kinds, and a timer left to run.
zel_run_test(settings 0 settings.out --headless examples/forms/settings.dfm --script
             examples/forms/settings.txt)
zel_run_test(menu-unknown 2 menu-unknown.out --headless examples/forms/menus.dfm --script
             tests/apps/runs/menu-unknown.txt)
zel_run_test(host-unknown-control 3 host-unknown-control.out --headless
             tests/apps/runs/host-unknown-control.dfm)
zel_run_test(screenshot-option 3 screenshot-option.out
             --headless examples/sample.dfm --screenshot sample.png)
zel_run_test(no-form 2 no-form.out)
# Inputs that cannot be used, each refused with its reason before it is read whole.
zel_run_test(script-folder 3 script-folder.out ${sample} tests/apps/runs)
zel_run_test(script-device 3 script-device.out --max-file-size 64K ${sample} /dev/zero)
zel_run_test(form-folder 3 form-folder.out --headless tests/apps/runs)
zel_run_test(form-too-large 3 form-too-large.out --max-file-size 100 --headless examples/sample.dfm)
zel_run_test(sql-no-database 3 sql-no-database.out --headless examples/sample.dfm
             --db sqlite:tests/apps/runs/sql-no-database.txt
             --script tests/apps/runs/sql-no-database.txt)
# Every database that cannot be opened ends the run with status 3 and the engine's reason,
# at the first sql line or when a query of the form opens; the password is not shown.
zel_run_test(db-unknown-kind 3 db-unknown-kind.out --headless examples/sample.dfm
             --db mysql://clerk:secret@localhost/orders --script tests/apps/runs/db-open.txt)
zel_run_test(db-query-open 3 db-query-open.out --headless tests/apps/runs/orders.dfm
             --db mysql://clerk:secret@localhost/orders --script tests/apps/runs/db-query-open.txt)
if(ZEL_POSTGRESQL)  # nothing listens on port 1: the connection is refused at once
  zel_run_test(db-unreachable 3 db-unreachable.out --headless examples/sample.dfm
               --db postgresql://clerk:secret@127.0.0.1:1/orders
               --script tests/apps/runs/db-open.txt)
endif()

# A form with a query, persistent fields and a data source, on a private database that the
# script's sql statements share with the query.
zel_run_test(orders 0 orders.out --headless tests/apps/runs/orders.dfm --db sqlite::memory:
             --script tests/apps/runs/orders.txt)
# The package's dataset answering a duplicate key with its hint, a message box.
zel_run_test(duplicate-key 0 duplicate-key.out --headless tests/apps/runs/duplicate-key.dfm
             --db sqlite::memory: --script tests/apps/runs/duplicate-key.txt)

# The drop-down date edit and its calendar: typing, the date check, picks, Escape, a click
# outside, two edits; and, on a screen of a set size, where the calendar opens.
zel_run_test(dropdown 0 dropdown.out --headless tests/apps/runs/dropdown.dfm
             --script tests/apps/runs/dropdown.txt)
zel_run_test(dropdown-placement 0 dropdown-placement.out --headless tests/apps/runs/dropdown.dfm
             --script tests/apps/runs/dropdown-placement.txt)

# An entry form with the data controls: a text edit, a digit edit, a navigator and a grid
# on the package's dataset, driven by keys and clicks.
zel_run_test(data-entry 0 data-entry.out --headless docs/screenshots/data-entry.dfm
             --db sqlite::memory: --script tests/apps/runs/data-entry.txt)
# A lookup field in a grid and an edit: shown, typed, refused and written back as its key.
zel_run_test(lookup 0 lookup.out --headless tests/apps/runs/lookup.dfm --db sqlite::memory:
             --script tests/apps/runs/lookup.txt)
# The data controls for choices: a lookup combo box, a combo box, a check box and a label.
zel_run_test(data-controls 0 data-controls.out --headless docs/screenshots/data-controls.dfm
             --db sqlite::memory: --script tests/apps/runs/data-controls.txt)
# The data-aware drop-down date edit on a query of a private database.
zel_run_test(dbdate 0 dbdate.out --headless tests/apps/runs/dbdate.dfm --db sqlite::memory:
             --script tests/apps/runs/dbdate.txt)
